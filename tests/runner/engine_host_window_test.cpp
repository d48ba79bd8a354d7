/*
 * Drives EngineHostWindow from opening to closing: the splash over the engine view, its dismissal
 * by channel call or by timer, resizing, failed starts and the end of the event loop. Each test
 * calls open(), which builds the window around factories that record what happened, and then
 * inspects the window, its controller and its splash. Splash time comes from a fake clock that
 * moves only when a test advances it. Window events and frames are real, so tests run the event
 * loop until the state they need is reached.
 */
#include "runner/engine_host_window.h"
#include "runner/splash_view.h"

#include "platform/channels/method_channel.h"
#include "platform/engine_host/engine_host.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace movra::runner {
namespace {

using platform::EngineHost;
using platform::MethodChannel;
using platform::MethodResponse;

class EngineHostWindowTest : public ::testing::Test
{
protected:
    // Opens the main window with an application that runs `entry`.
    bool open(std::function<bool(EngineHost &)> entry, QString pictures = QString::fromLatin1(SplashPictures::kResourceFolder))
    {
        // A second call replaces the earlier window, which is destroyed only after the new one has
        // been constructed.
        window = std::make_unique<EngineHostWindow>(
            EngineProject::fromDataFolder(QStringLiteral("data"), {"--test"}),
            [this, entry](QSize size, const EngineProject &project) {
                // Counted before the check of entry, so an attempt that yields no view counts too.
                ++controllersMade;
                // open(nullptr) makes entry an empty function; the null controller then stands for
                // an engine that cannot provide a view.
                if (!entry)
                    return std::unique_ptr<EngineViewController>();
                auto controller = std::make_unique<EngineViewController>(size, project.entryPointArguments, entry);
                // The recorded text tells whether the window was already visible at preparation,
                // so a wrong order shows up in the comparison of steps.
                controller->setGraphicsPreparation([this] {
                    steps.push_back(window->nativeHandle()->isVisible() ? "prepared (shown)" : "prepared");
                });
                return controller;
            },
            [this](platform::PluginRegistry &registry) {
                registry.registrarFor("probe");
                pluginsRegistered = true;
            },
            pictures);
        return window->openWindow(QStringLiteral("Movra"), QPoint(10, 10), QSize(1280, 720));
    }

    bool waitUntilShown()
    {
        // The handle is tested first because it is null once the window has closed.
        return test::runUntil([this] { return window->nativeHandle() && window->nativeHandle()->isVisible(); });
    }

    // The answer has to arrive before invoke returns, since the callback writes into a local
    // variable. If none came, the expectation fails and the caller gets a failure response instead
    // of reading an empty optional.
    MethodResponse callSplash(const std::string &method)
    {
        std::optional<MethodResponse> response;
        MethodChannel(window->controller()->messenger(), platform::kSplashChannel)
            .invoke(method, nullptr, [&](MethodResponse r) { response = std::move(r); });
        EXPECT_TRUE(response.has_value());
        return response.value_or(MethodResponse::failure("test", "no answer"));
    }

    // False both when there is no splash object and when there is one that is hidden.
    bool splashShown() const { return window->splash() && window->splash()->isVisible(); }

    static bool runApp(EngineHost &) { return true; }

    // The clock and its scope are declared before the window and so outlive it: the window is torn
    // down while the fake clock is still in use.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::unique_ptr<EngineHostWindow> window;
    int controllersMade = 0;
    std::vector<std::string> steps;
    bool pluginsRegistered = false;
};

TEST_F(EngineHostWindowTest, UnderTheSplashTheWindowShowsAtOnceAndTheViewDrawsOnScreen)
{
    bool frameDrawnHidden = false;
    ASSERT_TRUE(open([&](EngineHost &host) {
        // The direct connection runs the check at the moment of drawing, on the thread that draws.
        // A queued one would read the visibility later, when the window might already have been
        // shown.
        host.view().connect(&host.view(), &QQuickWindow::afterRendering, &host.view(), [&] {
            if (!window->nativeHandle()->isVisible())
                frameDrawnHidden = true;
        }, Qt::DirectConnection);
        return true;
    }));
    QWindow *top = window->nativeHandle();
    // Nothing of the view can be seen before the splash goes.
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(splashShown());
    EXPECT_EQ(top->title(), QStringLiteral("Movra"));
    EXPECT_EQ(top->geometry(), QRect(10, 10, 1280, 720));
    EXPECT_TRUE(window->splashTimerRunning());
    EXPECT_EQ(window->content(), window->controller()->view());
    // The view's geometry is relative to its parent window, so it starts at 0,0 although the
    // window is at 10,10.
    EXPECT_EQ(window->controller()->view()->geometry(), QRect(0, 0, 1280, 720));

    // The first frame alone must not remove the splash; that takes a dismiss or the timer.
    ASSERT_TRUE(test::runUntil([this] { return window->controller()->host().firstFrameDrawn(); }));
    EXPECT_FALSE(frameDrawnHidden);
    EXPECT_TRUE(splashShown());
    EXPECT_EQ(window->splash()->window()->geometry(), QRect(0, 0, 1280, 720));
}

TEST_F(EngineHostWindowTest, TheViewsGraphicsArePreparedOnceAfterTheEntryAndBeforeTheWindowShows)
{
    ASSERT_TRUE(open([this](EngineHost &) {
        steps.push_back("entry");
        return true;
    }));
    ASSERT_TRUE(test::runUntil([this] { return window->controller()->host().firstFrameDrawn(); }));
    // A second frame would add another "prepared" if the preparation ran for each frame.
    window->controller()->forceRedraw();
    EXPECT_EQ(steps, (std::vector<std::string>{"entry", "prepared"}));
}

TEST_F(EngineHostWindowTest, DismissHidesTheSplashAndStopsTheTimer)
{
    ASSERT_TRUE(open(runApp));
    ASSERT_TRUE(waitUntilShown());
    const MethodResponse response = callSplash("dismiss");
    EXPECT_TRUE(response.isSuccess());
    EXPECT_TRUE(response.value().is_null());
    EXPECT_FALSE(splashShown());
    EXPECT_FALSE(window->splashTimerRunning());
    // The timer must be cancelled on the clock, not merely ignored when it fires.
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_TRUE(callSplash("dismiss").isSuccess()); // twice is harmless
}

TEST_F(EngineHostWindowTest, DismissBeforeTheFirstFrameLeavesNoSplashToSee)
{
    // The dismiss is sent from inside the entry, so the channel must already be answering while
    // the window is still being opened.
    ASSERT_TRUE(open([](EngineHost &host) {
        MethodChannel(host.messenger(), platform::kSplashChannel).invoke("dismiss", nullptr, [](MethodResponse) {});
        return true;
    }));
    // With the splash gone this early, nothing covers the undrawn view, so the window stays hidden
    // when open() returns and shows later.
    EXPECT_FALSE(window->nativeHandle()->isVisible());
    EXPECT_FALSE(splashShown());
    EXPECT_EQ(clock.pendingTimers(), 0);
    ASSERT_TRUE(waitUntilShown());
    EXPECT_FALSE(splashShown());
}

TEST_F(EngineHostWindowTest, WithoutDismissTheSplashGoesAfterThirtySeconds)
{
    ASSERT_TRUE(open(runApp));
    ASSERT_TRUE(waitUntilShown());
    // Waiting for the window does not move the fake clock, so the full time is still left: at
    // 29999 ms the splash stands, and one more millisecond makes 30000 and removes it.
    clock.advance(platform::Millis(29999));
    EXPECT_TRUE(splashShown());
    clock.advance(platform::Millis(1));
    EXPECT_FALSE(splashShown());
    EXPECT_FALSE(window->splashTimerRunning());

    // A late dismiss succeeds and changes nothing.
    EXPECT_TRUE(callSplash("dismiss").isSuccess());
    EXPECT_FALSE(splashShown());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(EngineHostWindowTest, OtherSplashMethodsAreNotImplemented)
{
    ASSERT_TRUE(open(runApp));
    EXPECT_TRUE(callSplash("show").isNotImplemented());
    // Method names are case-sensitive: "Dismiss" is unknown and must leave both the splash and its
    // timer alone.
    EXPECT_TRUE(callSplash("Dismiss").isNotImplemented());
    EXPECT_TRUE(splashShown());
    EXPECT_TRUE(window->splashTimerRunning());
}

TEST_F(EngineHostWindowTest, PluginsAreInPlaceBeforeTheApplicationStarts)
{
    bool sawPlugins = false;
    bool sawSplashChannel = false;
    ASSERT_TRUE(open([&](EngineHost &host) {
        // Both flags are read inside the entry, so they show the state at its start and not after
        // open() has returned.
        sawPlugins = host.plugins().hasPlugin("probe");
        sawSplashChannel = host.messenger().hasHandler(platform::kSplashChannel);
        return true;
    }));
    EXPECT_TRUE(sawPlugins);
    EXPECT_TRUE(sawSplashChannel);
}

TEST_F(EngineHostWindowTest, AnEngineThatCannotStartShowsNoWindow)
{
    // Without a controller, opening must stop before plugins are registered or a splash is made.
    ASSERT_FALSE(open(nullptr)); // no engine view
    EXPECT_FALSE(pluginsRegistered);
    EXPECT_EQ(window->splash(), nullptr);

    ASSERT_FALSE(open([](EngineHost &) { return false; })); // the application's entry fails
    // The window would show with the view's first frame: draw it.
    ASSERT_TRUE(window->controller());
    window->controller()->forceRedraw();
    ASSERT_TRUE(test::runUntil([this] { return window->controller()->host().firstFrameDrawn(); }));
    // Either outcome is accepted: no native window at all, or one that stays hidden.
    EXPECT_TRUE(!window->nativeHandle() || !window->nativeHandle()->isVisible());
    // Two calls of open(), one controller request each: a failed start is not retried.
    EXPECT_EQ(controllersMade, 2);
}

TEST_F(EngineHostWindowTest, MissingPicturesShowTheEngineViewAtOnce)
{
    // The folder exists but holds no pictures, so no splash can be shown and no timer may be
    // started.
    QTemporaryDir empty;
    ASSERT_TRUE(open(runApp, empty.path()));
    EXPECT_FALSE(splashShown());
    EXPECT_FALSE(window->splashTimerRunning());
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Without a splash the window waits for the first frame, drawn off screen.
    EXPECT_FALSE(window->nativeHandle()->isVisible());
    EXPECT_TRUE(waitUntilShown());
    EXPECT_TRUE(window->controller()->host().firstFrameDrawn());
}

TEST_F(EngineHostWindowTest, ResizingKeepsViewAndSplashOverTheClientArea)
{
    ASSERT_TRUE(open(runApp));
    ASSERT_TRUE(waitUntilShown());
    window->nativeHandle()->resize(400, 800);
    // The new size reaches the view through window events, hence the wait. The splash gets no wait
    // of its own: it must have followed by the time the view has.
    ASSERT_TRUE(test::runUntil([&] { return window->controller()->view()->size() == QSize(400, 800); }));
    EXPECT_EQ(window->controller()->view()->geometry(), QRect(0, 0, 400, 800));
    EXPECT_EQ(window->controller()->view()->contentItem()->size(), QSizeF(400, 800));
    EXPECT_EQ(window->splash()->window()->geometry(), QRect(0, 0, 400, 800));
}

TEST_F(EngineHostWindowTest, ClosingTheWindowReleasesTheEngineAndTheSplash)
{
    ASSERT_TRUE(open(runApp));
    ASSERT_TRUE(waitUntilShown());
    window->nativeHandle()->close();
    // All three are gone as soon as close() returns, while the EngineHostWindow object itself
    // lives on and can still be asked.
    EXPECT_EQ(window->nativeHandle(), nullptr);
    EXPECT_EQ(window->controller(), nullptr);
    EXPECT_EQ(window->splash(), nullptr);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// Closing the window, by the user or by closeWindow, ends the event loop
// with exit code 0 exactly when quit-on-close is set.
TEST_F(EngineHostWindowTest, ClosingEndsTheEventLoopOnlyWithQuitOnClose)
{
    const struct
    {
        const char *name;
        bool quitOnClose;
        std::function<void(EngineHostWindow &)> close;
    } cases[] = {
        {"closeWindow", true, [](EngineHostWindow &w) { w.closeWindow(); }},
        {"closed by the user", true, [](EngineHostWindow &w) { w.nativeHandle()->close(); }},
        {"closeWindow", false, [](EngineHostWindow &w) { w.closeWindow(); }},
        {"closed by the user", false, [](EngineHostWindow &w) { w.nativeHandle()->close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.quitOnClose ? " with quit-on-close" : " without quit-on-close"));
        ASSERT_TRUE(open(runApp));
        ASSERT_TRUE(waitUntilShown());
        window->setQuitOnClose(c.quitOnClose);
        if (c.quitOnClose) {
            // The program's own loop; the guard fails the case instead of hanging.
            QTimer guard;
            guard.setSingleShot(true);
            // Code 99 tells a timeout from the expected 0.
            QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            guard.start(30000);
            // The close is deferred until exec() runs, because a request to quit before the loop
            // has started would have no effect.
            QTimer::singleShot(0, [&] { c.close(*window); });
            EXPECT_EQ(QCoreApplication::exec(), 0);
        } else {
            QEventLoop loop;
            bool stillRunning = false;
            QTimer::singleShot(0, &loop, [&] {
                c.close(*window);
                // Read right after the close and before the test's own quit: a quit of the
                // application would already have marked this loop as ended.
                stillRunning = loop.isRunning();
                loop.quit();
            });
            loop.exec();
            EXPECT_TRUE(stillRunning);
        }
        EXPECT_EQ(window->nativeHandle(), nullptr);
        window.reset();
    }
}

} // namespace
} // namespace movra::runner
