/*
 * Steps through the start-up frame by frame: the first frame is held back, consent is checked or
 * asked for, the services run, and the root page follows. The fixture joins a start-up controller
 * to a first-frame gate, fake frames and a fake service steered by ServiceScript, and the tests
 * read the order of events from counters between calls of frame(). Consent and script are set
 * before the start-up begins. Further tests cover the real service, deep links in
 * MovraAppController and the splash message.
 */
#include "app/app_startup_controller.h"
#include "app/app_startup_service.h"
#include "app/first_frame_gate.h"
#include "app/frame_scheduler.h"
#include "app/movra_app_controller.h"
#include "app/native_splash.h"
#include "app/privacy_consent.h"

#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "features/common/privacy_dialog_host.h"
#include "platform/channels/local_messenger.h"
#include "platform/engine_host/engine_host.h"
#include "platform/prefs/preferences_store.h"
#include "platform/secure_store/fake_secret_store.h"
#include "platform/state/provider.h"
#include "tests/app/fake_frames.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <QTemporaryDir>

#include <stdexcept>

namespace movra::app {
namespace {

using test::FakeFrames;

class RefusingStore : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    // Answers false for each write, which is how the caller learns that a value was not stored.
    bool setValue(const QString &, const platform::PreferenceValue &) override { return false; }
};

// Gives the fake service a signal to co_await, so that a test decides when a run may finish.
class Trigger : public QObject
{
    Q_OBJECT
signals:
    void fired();
};

// Start-up services that fail the first `failures` times and, when `wait`
// is set, finish only when the trigger fires; `ended` counts the runs done.
struct ServiceScript
{
    int calls = 0;
    int ended = 0;
    int failures = 0;
    bool wait = false;
    Trigger trigger;
};

class FakeStartupService : public AppStartupService
{
public:
    FakeStartupService(platform::Ref ref, ServiceScript &script) : AppStartupService(std::move(ref)), script_(script) {}

    QCoro::Task<void> initialize() override
    {
        // Taken into a local before the wait, so the code after the co_await works on locals alone
        // and does not go through `this`.
        ServiceScript &script = script_;
        const int call = ++script.calls;
        // Only a signal fired while the coroutine is suspended here ends the wait; one fired
        // earlier is lost.
        if (script.wait)
            co_await qCoro(&script.trigger, &Trigger::fired);
        // Counted before the throw, so a failed run counts as ended too. With `failures` at 1 the
        // first call throws and the second one succeeds.
        ++script.ended;
        if (call <= script.failures)
            throw std::runtime_error("token store failed");
    }

private:
    ServiceScript &script_;
};

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        useStore(std::make_shared<platform::PreferencesStore>(dir_.filePath(QStringLiteral("prefs.json"))));
    }
    // Runs before the members are destroyed, so the controller is dropped by hand here to go
    // before the storage is reset.
    void TearDown() override
    {
        controller_.reset();
        core::AppStorage::resetForTests();
    }

    void useStore(std::shared_ptr<platform::PreferencesStore> store) { core::AppStorage::init(std::move(store)); }
    void agreeBefore() { core::AppStorage::setBool(QString::fromLatin1(PrivacyConsent::kKey), true); }

    std::unique_ptr<AppStartupController> makeController()
    {
        controller_ = std::make_unique<AppStartupController>(AppStartupController::Dependencies{
            .container = container_, .dialogs = dialogs_, .frames = frames_, .gate = gate_,
            .onReady = [this] { ++ready_; }});
        return nullptr;
    }
    AppStartupController &controller() { return *controller_; }

    QTemporaryDir dir_;
    ServiceScript script_;
    // The factory reaches script_ through `this`. script_ is declared before the container and
    // therefore outlives it and the services it holds.
    platform::Container container_{{.overrides = {appStartupServiceProvider.overrideWith([this](platform::Ref &ref) {
        return AppStartupServicePtr(std::make_shared<FakeStartupService>(ref, script_));
    })}}};
    features::common::PrivacyDialogHost dialogs_;
    FakeFrames frames_;
    int shown_ = 0;
    int dismissed_ = 0;
    // In these tests shown_ rises when the gate lets frames through, and dismissed_ with the frame
    // that follows.
    FirstFrameGate gate_{frames_, [this] { ++shown_; }, [this] { ++dismissed_; }};
    int ready_ = 0;
    std::unique_ptr<AppStartupController> controller_;
};

TEST_F(StartupTest, WithConsentTheFirstShownFrameIsTheRootPage)
{
    agreeBefore();
    makeController();
    controller().begin();
    // begin() only arranges the start; the services wait for the first frame.
    EXPECT_EQ(script_.calls, 0);
    frames_.frame(); // the first, undrawn frame
    EXPECT_EQ(script_.calls, 1);
    EXPECT_EQ(ready_, 1);
    EXPECT_EQ(dialogs_.dialog(), nullptr);
    // Still held although the start-up is ready, so the start-up page is not shown for a moment
    // before the root page.
    EXPECT_TRUE(gate_.isHeld());

    controller_.reset(); // the root replaces the start-up page
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(dismissed_, 0);
    frames_.frame(); // the first frame with content, the root page
    EXPECT_EQ(dismissed_, 1);
    frames_.frame();
    // One release and one dismissal make 2; a further frame must not repeat either.
    EXPECT_EQ(shown_ + dismissed_, 2);
}

TEST_F(StartupTest, FirstStartShowsTheDialogAndAgreeingStoresConsentAndStarts)
{
    makeController();
    controller().begin();
    EXPECT_EQ(shown_, 0);
    // Without stored consent this frame opens the dialog instead of running the services. The gate
    // opens as well, since the dialog has to be seen.
    frames_.frame();
    ASSERT_NE(dialogs_.dialog(), nullptr);
    EXPECT_EQ(script_.calls, 0);
    EXPECT_EQ(shown_, 1); // the next frame is the first shown, with the dialog
    EXPECT_EQ(dismissed_, 0);
    frames_.frame();
    EXPECT_EQ(dismissed_, 1);

    dialogs_.dialog()->accept();
    // Storing the consent and starting go on asynchronously after accept(), so the result is
    // waited for rather than read at once.
    EXPECT_TRUE(test::runUntil([&] { return ready_ == 1; }));
    EXPECT_TRUE(PrivacyConsent::agreed());
    EXPECT_EQ(script_.calls, 1);
    EXPECT_TRUE(test::runUntil([&] { return dialogs_.dialog() == nullptr; }));
}

TEST_F(StartupTest, AFailedStartShowsTheErrorViewAndRetryRunsItAgain)
{
    agreeBefore();
    script_.failures = 1;
    makeController();
    controller().begin();
    frames_.frame();
    EXPECT_TRUE(controller().failed());
    EXPECT_FALSE(controller().starting());
    EXPECT_EQ(ready_, 0);
    EXPECT_EQ(shown_, 1); // the error view is the first frame shown
    frames_.frame();
    EXPECT_EQ(dismissed_, 1);

    controller().retry();
    EXPECT_TRUE(test::runUntil([&] { return ready_ == 1; }));
    EXPECT_EQ(script_.calls, 2);
}

TEST_F(StartupTest, RetryWhileAStartRunsIsIgnored)
{
    agreeBefore();
    script_.failures = 1;
    script_.wait = true;
    makeController();
    // retry() starts a run by itself, without begin() or a frame, and the run then stops at the
    // trigger.
    controller().retry();
    EXPECT_TRUE(controller().starting());
    controller().retry();
    controller().retry();
    EXPECT_EQ(script_.calls, 1);
    // This is call 1 and `failures` is 1, so the run fails as soon as it goes on. Only when
    // starting() is false again is a retry accepted.
    emit script_.trigger.fired();
    EXPECT_TRUE(test::runUntil([&] { return !controller().starting(); }));
    EXPECT_TRUE(controller().failed());
    controller().retry();
    // The second run waits as well, so the signal has to be fired again, and after retry(): the
    // other way round, nothing would end the wait.
    emit script_.trigger.fired();
    EXPECT_TRUE(test::runUntil([&] { return ready_ == 1; }));
    EXPECT_EQ(script_.calls, 2);
}

TEST_F(StartupTest, ConsentThatCannotBeStoredFailsBeforeTheServices)
{
    // Replaces the store from SetUp(), so the attempt to store the consent meets a refusal.
    useStore(std::make_shared<RefusingStore>(dir_.filePath(QStringLiteral("refusing.json"))));
    makeController();
    controller().retry();
    EXPECT_TRUE(test::runUntil([&] { return controller().failed(); }));
    // The consent is stored before the services are touched, so a refused write ends the start
    // with no call made.
    EXPECT_EQ(script_.calls, 0);
    EXPECT_EQ(ready_, 0);
}

TEST_F(StartupTest, APageGoneDuringTheStartNeitherReportsReadyNorFails)
{
    agreeBefore();
    script_.wait = true;
    makeController();
    controller().retry();
    // The page goes while the service is suspended, so the rest of that run finds no controller to
    // report to.
    controller_.reset();
    emit script_.trigger.fired();
    ASSERT_TRUE(test::runUntil([&] { return script_.ended == 1; }));
    // `ended` rises inside the service, before its caller goes on. Handling what is pending gives
    // a wrong late report the chance to appear in ready_.
    test::processPending();
    EXPECT_EQ(ready_, 0);
    EXPECT_FALSE(gate_.isHeld()); // the disposal still lets the first frame through
}

TEST_F(StartupTest, TheRealServiceNeedsConsentAndThenStartsTheTokenStore)
{
    // A login stored by an earlier run.
    auto secrets = std::make_shared<platform::FakeSecretStore>();
    test::await(secrets->write(QStringLiteral("auth_token"), QStringLiteral("tok-9")));
    core::AppStorage::setBool(QStringLiteral("secure_token_store_ready"), true);
    core::SecureTokenStore::setSecretStore(secrets);
    // A container without overrides, so the real service is made and not the fake one of the
    // fixture.
    platform::Container container;
    AppStartupServicePtr service = container.read(appStartupServiceProvider);
    // The provider keeps its service, so a second read gives the same object.
    EXPECT_EQ(container.read(appStartupServiceProvider), service);
    EXPECT_THROW(test::await(service->initialize()), std::logic_error);
    // The refusal comes before the token store is started, so the stored login is not loaded yet.
    EXPECT_EQ(core::SecureTokenStore::token(), std::nullopt);
    agreeBefore();
    // The same service object works once the consent is there, so the refusal is not remembered.
    test::await(service->initialize());
    EXPECT_EQ(core::SecureTokenStore::token(), QStringLiteral("tok-9"));
    // The secret store was set in static state and would otherwise carry over into later tests.
    core::SecureTokenStore::resetForTests();
}

TEST_F(StartupTest, DeepLinksBeforeReadyAreKeptAndOpenedAfterTheRootsFirstFrame)
{
    agreeBefore();
    MovraAppController app(container_, frames_, [] {}, QStringLiteral("Movra"));
    QStringList opened;
    app.setDeepLinkOpener([&](const QString &location) { opened.push_back(location); });
    // True means that the link was taken and is kept until the root page is there.
    EXPECT_TRUE(app.pushRouteInformation(QStringLiteral("/wordbook/elaboration?bookWordId=1")));
    EXPECT_TRUE(app.pushRouteInformation(QStringLiteral("/reading")));
    app.start();
    frames_.frame(); // start-up runs and reports ready
    EXPECT_TRUE(app.ready());
    EXPECT_EQ(app.startup(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    frames_.frame();
    // Of the two links kept, only the later one is opened; it takes the place of the first.
    EXPECT_EQ(opened, QStringList{QStringLiteral("/reading")});
    // Once the root is up, the controller no longer takes the link: the answer is false and the
    // opener is not called.
    EXPECT_FALSE(app.pushRouteInformation(QStringLiteral("/my")));
    frames_.frame();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(StartupTest, TheRootPageWaitsForTheRenderersPreparationAndLinksMeanwhileAreKept)
{
    agreeBefore();
    auto app = std::make_unique<MovraAppController>(container_, frames_, [] {}, QStringLiteral("Movra"));
    std::vector<std::function<void()>> prepared;
    // The continuation is put aside instead of called, so the test can look at the state while the
    // preparation is still going on.
    app->setRootPagePreparation([&](std::function<void()> then) { prepared.push_back(std::move(then)); });
    QStringList opened;
    app->setDeepLinkOpener([&](const QString &location) { opened.push_back(location); });
    app->start();
    frames_.frame(); // start-up runs and reports ready
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_FALSE(app->ready());
    EXPECT_FALSE(app->contentShown());
    EXPECT_TRUE(app->pushRouteInformation(QStringLiteral("/reading")));

    // Ending the preparation makes the root page ready at once, without a frame; the kept link
    // still waits for the next one.
    prepared.front()();
    EXPECT_TRUE(app->ready());
    EXPECT_TRUE(app->contentShown());
    EXPECT_EQ(app->startup(), nullptr);
    frames_.frame();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/reading")});
    EXPECT_EQ(prepared.size(), 1u);

    // A preparation that ends after the controller went does nothing.
    auto second = std::make_unique<MovraAppController>(container_, frames_, [] {}, QStringLiteral("Movra"));
    second->setRootPagePreparation([&](std::function<void()> then) { prepared.push_back(std::move(then)); });
    second->start();
    frames_.frame();
    ASSERT_EQ(prepared.size(), 2u);
    second.reset();
    // The vector still holds the callback, so it can be called after its controller has gone. It
    // must then return without touching that controller.
    prepared.back()();
}

TEST(NativeSplashTest, SendsDismissAndIgnoresEveryAnswer)
{
    platform::LocalMessenger messenger;
    // No handler is set yet, so this covers a platform side that does not answer to the channel at
    // all.
    EXPECT_NO_THROW(test::await(NativeSplash::dismiss(messenger)));
    std::vector<std::string> calls;
    for (auto answer : {platform::MethodResponse::success(), platform::MethodResponse::failure("gone"),
                        platform::MethodResponse::notImplemented()}) {
        messenger.setHandler(
            platform::kSplashChannel,
            [&calls, answer](const platform::MethodCall &call, platform::MethodReply reply) {
                // Arguments would add a suffix to the entry, so comparing with plain "dismiss"
                // also checks that none were sent.
                calls.push_back(call.method + (call.arguments.is_null() ? "" : " with arguments"));
                reply.send(answer);
            },
            &calls);
        EXPECT_NO_THROW(test::await(NativeSplash::dismiss(messenger)));
    }
    // One entry for each of the three answers; the first call had no handler and left no entry.
    EXPECT_EQ(calls, (std::vector<std::string>(3, "dismiss")));
}

} // namespace
} // namespace movra::app

#include "startup_test.moc"
