/*
 * Checks that audio follows what the user sees: sessions tied to pages and dialogs stop, go on or
 * may start again as routes are pushed, popped or switched and as the app leaves the foreground.
 * The fixture initializes an application runtime over fake players, hands it to a root host and
 * shows the router under that host. A test then navigates, looks a probe item up by name, makes a
 * session through it and compares play results, task ends and session states. The lookup waits for
 * a frame first, so a navigation has settled before its effect is judged.
 */
#include "vanto_audio/src/scope/app_audio_runtime.h"
#include "vanto_audio/src/scope/audio_route_observer.h"
#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include "platform/async/clock.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/router/router_presenter.h"
#include "router/app_router.h"
#include "router/platform_page.h"
#include "router/router_qml.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/scope/scope_test_runtime.h"

#include <QQmlContext>
#include <QQuickItem>

#include <deque>

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using test::see;
using test::Seen;

const QUrl kScopeProbe = QUrl::fromLocalFile(QStringLiteral(MOVRA_SCOPE_TEST_DIR "/ScopeProbe.qml"));
const QUrl kScopeDialogProbe = QUrl::fromLocalFile(QStringLiteral(MOVRA_SCOPE_TEST_DIR "/ScopeDialogProbe.qml"));

// The name is also the key for finding the page again: scopeProbe("home") is looked up by
// probe("home") as "probe:home".
platform::PageDescriptor scopeProbe(const QString &name)
{
    return {kScopeProbe, {{QStringLiteral("name"), name}}, {}, {}};
}

// The real router, shell and page hosts in a window, under a root host
// with an application runtime over fake players; probe pages for the first
// two tabs, "/probe" (foreground) and "/wordbook/walkman" (background).
class PageAudioSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppAudioRuntime::AppOptions options;
        options.engine = engine.options();
        // The test's own lifecycle, so that setResumed() in a test reaches this runtime.
        options.lifecycle = &lifecycle;
        runtime = AppAudioRuntime::create(std::move(options));
        movra::test::await(runtime->initialize());

        auto config = router::appRouterConfig({.isLoggedIn = [] { return true; }});
        // The routes and tab builders have to be changed before the router is built from the
        // config below.
        config.shell->branches[0].builder = [](const platform::RouterState &) { return scopeProbe("home"); };
        config.shell->branches[1].builder = [](const platform::RouterState &) { return scopeProbe("reading"); };
        // Put at the front, ahead of the app's own routes in the list.
        config.routes.insert(config.routes.begin(),
                             router::platformRoute("/probe", [](const platform::RouterState &) { return scopeProbe("page"); }));
        config.routes.insert(config.routes.begin(),
                             router::platformRoute("/wordbook/walkman",
                                                   [](const platform::RouterState &) { return scopeProbe("walkman"); }));
        router = std::make_shared<platform::Router>(config);
        router->start();

        scene.resize(QSize(400, 800));
        scene.window.show();
        shared::registerSharedWidgetsQml(scene.engine);
        root.setParentItem(scene.window.contentItem());
        root.setSize(QSizeF(400, 800));
        root.setRuntime(runtime);
        presenter = router::showRouter(scene.engine, router, &root, false);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a presenter.
        ASSERT_NE(presenter, nullptr);
        scene.waitForFrame();
    }

    // Sessions go before the hosts and the runtime.
    void TearDown() override { hosts.clear(); }

    QQuickItem *probe(const char *name)
    {
        // The frame lets a navigation made just before take effect in the scene. Some tests call
        // probe() for this wait alone and drop the result.
        scene.waitForFrame();
        return scene.find(QStringLiteral("probe:") + QLatin1String(name));
    }
    // The probe's view state: its sessions, made through its item.
    AudioSessionHost &audioOf(QQuickItem *item)
    {
        // Held by pointer, so the returned reference stays valid when the list grows, as when a
        // test asks for a second host.
        hosts.push_back(std::make_unique<AudioSessionHost>(item));
        return *hosts.back();
    }
    // Starts playing; the result is kept beside the runtime, since the
    // sessions' teardown still delivers it.
    Seen<PlayResult> &playOn(const AudioSession::Ptr &session)
    {
        // A deque keeps references to its elements valid on emplace_back; the first test still
        // holds its first result when it adds a second one.
        Seen<PlayResult> &played = results.emplace_back();
        // The task is not awaited: its result arrives when the playback ends, while the status
        // must be playing as soon as the call returns.
        see(session->playRequestAndWait(test::scopeTestSentence()), played);
        EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
        return played;
    }

    // Declared first and so destroyed last: all that follows is built and torn down under the fake
    // time.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    // Ahead of the runtime, and so destroyed after it: a result delivered during teardown still
    // has a place to go.
    std::deque<Seen<PlayResult>> results;
    std::deque<Seen<std::optional<QVariant>>> dialogResults;
    // Its recording factory captures the engine itself, so the engine has to outlive the runtime
    // made from its options.
    test::ScopeTestEngine engine;
    platform::AppLifecycle lifecycle;
    AppAudioRuntime::Ptr runtime;
    std::shared_ptr<platform::Router> router;
    movra::test::QuickScene scene;
    // Declared after the scene, so it is destroyed before the window whose content item is its
    // parent.
    AudioScopeHost root;
    platform::RouterPresenter *presenter = nullptr;
    std::vector<std::unique_ptr<AudioSessionHost>> hosts;
};

TEST_F(PageAudioSceneTest, APagePushedOverAPlayingPageStopsItAndPoppingLetsItPlayAgain)
{
    router->open("/probe");
    AudioSessionHost &page = audioOf(probe("page"));
    auto session = page.audioSession();
    Seen<PlayResult> &played = playOn(session);
    // The token stands for work bound to the session; its end reason shows that covering the page
    // ends such work as well as the sound.
    auto task = AudioTaskToken::create();
    session->trackTask(task);

    router->open("/wordbook/search");
    // Waits for the frame in which the new page covers this one.
    probe("page");
    EXPECT_EQ(task->endReason(), AudioTaskEnd::inactive);
    EXPECT_EQ(played.value, PlayResult::interrupted);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped);
    EXPECT_FALSE(session->canPlay());

    router->pop();
    ASSERT_NE(probe("page"), nullptr);
    EXPECT_TRUE(session->canPlay());
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::stopped); // nothing resumes by itself
    // Playing takes a new request on the same session; the interrupted result of the first one
    // stays as it was.
    Seen<PlayResult> &again = playOn(session);

    // Out of the foreground a foreground page falls silent.
    lifecycle.setResumed(false);
    // No frame is awaited here: the interruption is delivered within setResumed() itself.
    EXPECT_EQ(again.value, PlayResult::interrupted);
    lifecycle.setResumed(true);
    EXPECT_TRUE(session->canPlay());
}

TEST_F(PageAudioSceneTest, ADialogOverAPlayingPageChangesNothingAndPlaysInThePagesScope)
{
    router->open("/probe");
    AudioSessionHost &page = audioOf(probe("page"));
    auto session = page.audioSession();
    Seen<PlayResult> &played = playOn(session);

    // Stays open while the dialog is shown and is done once the dialog has closed, which the end
    // of the test waits for.
    Seen<std::optional<QVariant>> &closed = dialogResults.emplace_back();
    see(shared::AppDialogs::show(kScopeDialogProbe, {{QStringLiteral("name"), QStringLiteral("dialog")}}), closed);
    QQuickItem *dialogView = probe("dialog");
    ASSERT_NE(dialogView, nullptr);
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
    EXPECT_FALSE(played.done);

    // The view stands in the dialog layer, yet its sessions live in the
    // page's scope, made by the application runtime, also the one it made
    // while it was being created.
    EXPECT_EQ(AudioScopeHost::maybeRuntime(dialogView), runtime);
    EXPECT_EQ(AudioScopeHost::maybeRead(dialogView)->parent(), session->scope());
    auto *made = qobject_cast<AudioSession *>(dialogView->property("madeSession").value<QObject *>());
    ASSERT_NE(made, nullptr);
    // Shares ownership, so the session can still be asked after the page and dialog have been
    // covered.
    auto dialogSession = made->shared_from_this();
    EXPECT_EQ(dialogSession->scope(), AudioScopeHost::maybeRead(dialogView));
    // One session made through the page's host and one made by the dialog's view.
    EXPECT_EQ(runtime->sessionCount(), 2);
    // Its view keeps its own size.
    EXPECT_EQ(dialogView->width(), 120);

    // A page pushed from the dialog covers both.
    router->open("/wordbook/search");
    probe("page");
    EXPECT_FALSE(dialogSession->canPlay());
    // The same result that was still open under the dialog: a pushed page ends the playback, a
    // dialog does not.
    EXPECT_EQ(played.value, PlayResult::interrupted);
    router->pop();
    probe("page");
    EXPECT_TRUE(dialogSession->canPlay());

    // The dialog's handle is found in the view's QML context under the name "dialog"; dismissing
    // through it completes the show() task.
    QObject *handle = qmlContext(dialogView)->contextProperty(QStringLiteral("dialog")).value<QObject *>();
    ASSERT_TRUE(QMetaObject::invokeMethod(handle, "dismiss"));
    // Runs until the close has been delivered, so the dialog does not reach into the teardown.
    ASSERT_TRUE(movra::test::runUntil([&] { return closed.done; }));
}

TEST_F(PageAudioSceneTest, ATabSwitchStopsTheTabLeftAndTheShownTabPlaysAtOnce)
{
    AudioSessionHost &home = audioOf(probe("home"));
    auto homeSession = home.audioSession();
    Seen<PlayResult> &played = playOn(homeSession);
    auto task = AudioTaskToken::create();
    homeSession->trackTask(task);

    // Index 1 is the branch that SetUp gave the "reading" probe.
    router->goBranch(1);
    AudioSessionHost &reading = audioOf(probe("reading"));
    EXPECT_EQ(task->endReason(), AudioTaskEnd::inactive);
    EXPECT_EQ(played.value, PlayResult::interrupted);
    EXPECT_FALSE(homeSession->canPlay());
    // The check is inside playOn(), which expects the status to be playing right after the
    // request.
    playOn(reading.audioSession());
}

TEST_F(PageAudioSceneTest, ARouteRemovedBelowTheTopLeavesTheObserversList)
{
    AudioSessionHost &home = audioOf(probe("home"));
    auto homeSession = home.audioSession();
    router->open("/probe");
    // Two pages now lie over the shell, so the jump to the tab removes "/probe" from below the
    // top, not just the topmost page.
    router->open("/wordbook/search");
    probe("home");
    EXPECT_FALSE(homeSession->canPlay());

    // Going to the tab keeps the shell and takes the pages above it away.
    router->go("/wordbook");
    probe("home");
    std::vector<quint64> rootIds;
    for (const auto &route : router->rootNavigator().routes())
        rootIds.push_back(route->id());
    // Both lists are compared in order, so an id left behind by a removed page would fail here.
    EXPECT_EQ(audioRouteObserver()->routeIds(), rootIds);
    EXPECT_TRUE(homeSession->canPlay());
    playOn(homeSession);
}

TEST_F(PageAudioSceneTest, ACoveredBackgroundPageStopsWhileAnUncoveredOneGoesOnInTheBackground)
{
    router->open("/wordbook/walkman");
    AudioSessionHost &walkman = audioOf(probe("walkman"));
    auto session = walkman.audioSession();
    // The walkman page is the one background page; the probes on the tabs do not count.
    EXPECT_EQ(runtime->backgroundScopeCount(), 1);
    playOn(session);
    lifecycle.setResumed(false);
    // The same step interrupts a foreground page, as the first test shows.
    EXPECT_EQ(session->snapshot().status, AudioSessionStatus::playing);
    lifecycle.setResumed(true);

    router->open("/wordbook/search");
    probe("walkman");
    // Being covered is enough to lose the right to continue, even while the app is still in the
    // foreground.
    EXPECT_FALSE(runtime->canContinue(session->scope()));
    lifecycle.setResumed(false);
    // The one background page is covered, so nothing keeps the app active once it leaves the
    // foreground.
    EXPECT_FALSE(runtime->isAppActive());
    lifecycle.setResumed(true);
}

} // namespace
} // namespace movra::vanto_audio
