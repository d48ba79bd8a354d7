#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/video/video_engine_builder.h"
#include "core/video/video_player_video_engine.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/video/app_video_dialog.h"
#include "tests/core/video/stand_in_videos.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/support/x_display.h"

#include <QSignalSpy>

#include <QImage>
#include <QSGRendererInterface>

#include <memory>
#include <set>

MOVRA_TEST_PROGRAM_ON_X_DISPLAY()

namespace movra::shared::test {
namespace {

// The video views playing the sample videos through libmpv in a real
// window (Xvfb, OpenGL in software).
class VideoViewsTest : public movra::test::WidgetWindow
{
protected:
    // Qt wants the graphics API chosen before the first QQuickWindow is constructed. The window is
    // a fixture member, so SetUp would be too late.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

    void SetUp() override
    {
        // The skip returns before the base SetUp, yet TearDown still runs; it copes because
        // `player` and `layer` are still null.
        if (!movra::test::onXDisplay())
            GTEST_SKIP() << "needs the X display of tools/run-tests-in-session.sh (MOVRA_TEST_DISPLAY)";
        // An empty factory removes any replacement, so the videos play through the real
        // controller.
        core::setVideoControllerFactory({});
        WidgetWindow::SetUp();
        // Dialogs stand above the page, as in the application.
        layer->setZ(1);
    }
    void TearDown() override
    {
        // The player goes while the window and the dialog layer still stand; the rounds after it
        // let whatever its removal queued run before the layer is reset.
        delete player;
        processUntilQuiet();
        WidgetWindow::TearDown();
    }

    void resizeTo(QSize size)
    {
        // The layout is synced first because the design size on the next line is taken from the
        // current layout. A player made earlier keeps its size; the test has to set it.
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        window.contentItem()->setSize(size);
        layer->setSize(size);
        movra::test::runUntil([&] { return window.size() == size; });
        movra::test::processPending();
    }
    // Reports a QML load error and returns null, so callers assert on the result. Make one player
    // per test: `player` keeps the last one, and that is the one TearDown deletes.
    QQuickItem *makePlayer(const QString &url, bool autoPlay)
    {
        const QString source = QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/video/qml/AppVideoPlayer.qml");
        QQmlComponent component(&engine, QUrl(source));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        player = make(source, {{QStringLiteral("videoUrl"), url}, {QStringLiteral("autoPlay"), autoPlay}});
        if (player)
            player->setSize(window.size());
        return player;
    }
    // Null for a null item and for a property that holds no engine; waitForState takes both as
    // "not yet".
    static core::VideoEngine *engineOf(QQuickItem *item)
    {
        return item ? item->property("engine").value<core::VideoEngine *>() : nullptr;
    }
    bool waitForState(QQuickItem *item, const std::function<bool(const core::VideoPlaybackState &)> &what)
    {
        // The engine is looked up again on each poll, so it may appear after the wait has begun.
        return movra::test::runUntil([&] { return engineOf(item) && what(engineOf(item)->playbackState()); }, 20'000);
    }
    // Distinct colours in a grid of points over `area`: the test pattern
    // has many, an undrawn (black) surface one.
    int coloursIn(QRect area)
    {
        // Each call grabs the window anew, so polling sees later frames. An empty area yields no
        // samples and 0 colours, which makes waitForFrames fail rather than pass.
        const QImage image = window.grabWindow();
        std::set<QRgb> colours;
        // Steps of a twelfth, starting 8 pixels in: an area 360 high is sampled at 8, 38 and so on
        // up to 338, 12 rows in all. The mask keeps the upper four bits of each channel, so near
        // shades count once: 0x123456 and 0x1A3C5E both become 0x103050.
        for (int y = area.top() + 8; y < area.bottom(); y += area.height() / 12)
            for (int x = area.left() + 8; x < area.right(); x += area.width() / 12)
                colours.insert(image.pixel(x, y) & 0xF0F0F0);
        return int(colours.size());
    }
    bool waitForFrames(QRect area)
    {
        return movra::test::runUntil([&] { return coloursIn(area) >= 6; }, 20'000);
    }
    // The middle half of the frames of the surface named `surface`, in the
    // window (clear of the control bar and buttons on any side).
    QRect middleOfFrames(const char *surface)
    {
        // The search stays inside the named surface. A missing surface, frames item or frame item
        // ends in the empty rect, as find passes null through.
        QQuickItem *frames = find(find(surface), QStringLiteral("videoFrames"));
        QQuickItem *frameItem = frames ? frames->property("frameItem").value<QQuickItem *>() : nullptr;
        if (!frameItem)
            return {};
        // Taken in the item's own coordinates and mapped afterwards, so a rotation is included:
        // 1280x720 gives a middle of 640x360, which comes out as 360x640 when the item stands
        // sideways.
        const QRectF middle(frameItem->width() / 4, frameItem->height() / 4, frameItem->width() / 2,
                            frameItem->height() / 2);
        return frameItem->mapRectToScene(middle).toRect();
    }
    void processUntilQuiet()
    {
        // Handling one round of events can queue more, such as deferred deletions, so a single
        // pass may not be enough.
        for (int i = 0; i < 5; ++i)
            movra::test::processPending();
    }

    core::test::StandInVideos videos;
    // Set by makePlayer and deleted in TearDown; it stays null in the dialog tests, where the
    // dialog brings its own player.
    QQuickItem *player = nullptr;
};

TEST_F(VideoViewsTest, InlinePlayerDrawsFramesWithItsControlsAtEverySize)
{
    struct Case
    {
        QSize size;
        const char *name;
        qreal barHeight;
    };
    ASSERT_NE(makePlayer(videos.url("landscape.mp4"), true), nullptr);
    // A position past 300 ms shows that playback moves on, which the playing flag alone would not.
    ASSERT_TRUE(waitForState(player, [](const auto &s) { return s.isPlaying && s.position.count() > 300; }));
    for (const Case &c : {Case{{400, 800}, "video_inline_400x800", 44}, Case{{800, 1280}, "video_inline_800x1280", 60},
                          Case{{1280, 720}, "video_inline_1280x720", 60}}) {
        SCOPED_TRACE(c.name);
        resizeTo(c.size);
        // resizeTo leaves the player alone, so it is fitted to the window here.
        player->setSize(c.size);
        QQuickItem *frames = find("videoFrames");
        ASSERT_NE(frames, nullptr);
        QQuickItem *frameItem = frames->property("frameItem").value<QQuickItem *>();
        ASSERT_NE(frameItem, nullptr);
        // The frame item may take its new shape some time after the resize, so the 16:9 ratio is
        // waited for before the width is checked.
        ASSERT_TRUE(movra::test::runUntil([&] { return qAbs(frameItem->width() / frameItem->height() - 16.0 / 9) < 0.02; }));
        // The frames fill the width unless the height limits them: 400x800 gives min(400, 1422) =
        // 400, and 1280x720 gives min(1280, 1280) = 1280.
        EXPECT_NEAR(frameItem->width(), qMin<qreal>(c.size.width(), c.size.height() * 16.0 / 9), 1);
        EXPECT_EQ(find("videoControlBar")->height(), c.barHeight);
        // The lowest 60 units are left out, the tallest bar in the table, so the control bar's
        // colours can't pass for video frames.
        const QRect area = frameItem->mapRectToScene(QRectF(0, 0, frameItem->width(), frameItem->height() - 60)).toRect();
        EXPECT_TRUE(waitForFrames(area)) << "frames are drawn";
        movra::test::saveScreenshot(window, c.name);
    }
}

TEST_F(VideoViewsTest, FullscreenTurnsAnUprightWindowSideways)
{
    resizeTo({720, 1280});
    ASSERT_NE(makePlayer(videos.url("landscape.mp4"), true), nullptr);
    ASSERT_TRUE(waitForState(player, [](const auto &s) { return s.isPlaying; }));
    // The button is only a sign that the controls are up; the request itself goes straight to the
    // host.
    ASSERT_TRUE(movra::test::runUntil([&] { return find("videoFullscreenButton") != nullptr; }));
    QMetaObject::invokeMethod(player->property("host").value<QObject *>(), "requestFullscreen");
    ASSERT_TRUE(movra::test::runUntil([&] { return find("fullscreenContent") != nullptr; }));
    QQuickItem *content = find("fullscreenContent");
    // Width and height are the item's own, before rotation: 1280x720 turned by 90 degrees covers
    // the 720x1280 window.
    EXPECT_EQ(content->width(), 1280);
    EXPECT_EQ(content->height(), 720);
    EXPECT_EQ(content->rotation(), 90);
    EXPECT_EQ(find("inlineVideoSurface"), nullptr) << "the frames are drawn in one place only";
    QQuickItem *close = find("videoCloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    const QRect middle = middleOfFrames("fullscreenVideoSurface");
    ASSERT_FALSE(middle.isEmpty());
    // Half of each side of the 1280x720 item is 640x360, and the turn swaps it to 360x640. Without
    // the rotation this size would be the other way round.
    EXPECT_EQ(middle.size(), QSize(720 / 2, 1280 / 2)) << "the frames stand sideways";
    EXPECT_TRUE(waitForFrames(middle)) << "frames are drawn in fullscreen";
    movra::test::saveScreenshot(window, "video_fullscreen_720x1280");

    QMetaObject::invokeMethod(find("fullscreenVideoSurface"), "toggleFullscreen");
    EXPECT_NE(find("fullscreenContent"), nullptr) << "the page fades out first";
    // The inline surface and the removal of the page are waited for separately, as the page is
    // still in the tree while it fades.
    ASSERT_TRUE(movra::test::runUntil([&] { return find("inlineVideoSurface") != nullptr; }));
    EXPECT_TRUE(movra::test::runUntil([&] { return find("fullscreenContent") == nullptr; }));
    EXPECT_TRUE(waitForFrames(middleOfFrames("inlineVideoSurface"))) << "frames are drawn inline again";
}

TEST_F(VideoViewsTest, TheDialogPlaysAtTheChosenSpeedAndReopensAt1)
{
    resizeTo({800, 1280});
    // The second opening chooses nothing, so it would show a 1.25 left over from the first.
    const struct
    {
        const char *name;
        const char *chosen; // null: none
        double speed;
    } openings[] = {
        {"video_dialog_800x1280", "speedOption1.25", 1.25},
        {"reopened", nullptr, 1.0},
    };
    for (const auto &o : openings) {
        SCOPED_TRACE(o.name);
        const auto closed = std::make_shared<bool>(false);
        // A QCoro task starts at once and runs on after the returned Task is dropped. The lambda
        // is a temporary, so its values come as parameters, which live in the coroutine frame, and
        // not as captures. The shared flag stays valid even if an assertion ends the test while
        // the dialog is open.
        [](std::shared_ptr<bool> closed, QString url) -> QCoro::Task<void> {
            co_await AppVideoDialog::show(std::move(url));
            *closed = true;
        }(closed, videos.url("landscape.mp4"));
        ASSERT_TRUE(movra::test::runUntil([&] { return find("dialogVideoPlayer") != nullptr; }));
        QQuickItem *dialogPlayer = find("dialogVideoPlayer");
        ASSERT_TRUE(waitForState(dialogPlayer, [](const auto &s) { return s.isPlaying; }));
        if (o.chosen)
            click(o.chosen);
        // The speed is read from the concrete engine; the cast gives null for another kind of
        // engine, and the assertion stops there.
        auto *engine = dynamic_cast<core::VideoPlayerVideoEngine *>(engineOf(dialogPlayer));
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->playbackSpeed(), o.speed);
        for (const double factor : {0.5, 0.8, 1.0, 1.25, 1.5}) {
            // QString::number writes the shortest form, so 1.0 looks for "speedOption1" and 1.25
            // for "speedOption1.25".
            const QString option = QStringLiteral("speedOption") + QString::number(factor);
            QQuickItem *item = find(window.contentItem(), option);
            ASSERT_NE(item, nullptr) << option.toStdString();
            // Checked for every factor, so the old choice must also lose its mark. Comparing
            // doubles exactly works because both sides come from the same literals.
            EXPECT_EQ(item->property("isSelected").toBool(), factor == o.speed) << option.toStdString();
        }
        EXPECT_TRUE(waitForState(dialogPlayer, [](const auto &s) { return s.isPlaying; }));
        EXPECT_TRUE(waitForFrames(middleOfFrames("inlineVideoSurface")));
        if (o.chosen)
            movra::test::saveScreenshot(window, o.name);
        click("videoDialogColumn");
        EXPECT_FALSE(*closed) << "taps on the column are absorbed";
        // A point near the window's corner, outside the column, closes the dialog.
        clickAt({10, 10});
        ASSERT_TRUE(movra::test::runUntil([&] { return *closed; }));
        // The awaited show() may end before the item is gone. Without this wait the next round
        // could find the old player under the same name.
        EXPECT_TRUE(movra::test::runUntil([&] { return find("dialogVideoPlayer") == nullptr; }));
    }
}

// The speed row fits the window at every size: "倍速" and every option lie
// inside it, the dividers are as high as the options, and on a phone 1.5x
// takes its tap.
TEST_F(VideoViewsTest, TheSpeedRowFitsTheWindowAndEveryOptionTakesItsTap)
{
    const struct
    {
        const char *name;
        QSize size;
        const char *tapped;
        double speed;
    } cases[] = {
        {"video_speed_row_400x800", {400, 800}, "speedOption1.5", 1.5},
        {"video_speed_row_800x1280", {800, 1280}, "speedOption0.5", 0.5},
        {"video_speed_row_1280x720", {1280, 720}, "speedOption0.8", 0.8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resizeTo(c.size);
        const auto closed = std::make_shared<bool>(false);
        [](std::shared_ptr<bool> closed, QString url) -> QCoro::Task<void> {
            co_await AppVideoDialog::show(std::move(url));
            *closed = true;
        }(closed, videos.url("landscape.mp4"));
        ASSERT_TRUE(movra::test::runUntil([&] { return find("dialogVideoPlayer") != nullptr; }));
        QQuickItem *dialogPlayer = find("dialogVideoPlayer");
        ASSERT_TRUE(waitForState(dialogPlayer, [](const auto &s) { return s.isPlaying; }));
        const QRectF windowRect(QPointF(0, 0), c.size);
        // Items with different parents can be compared only in shared coordinates, so each box is
        // mapped to the scene.
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem *label = find("speedLabel");
        ASSERT_NE(label, nullptr);
        // Inside the window (a pixel of rounding aside).
        const QRectF inside = windowRect.adjusted(-1, -1, 1, 1);
        EXPECT_TRUE(inside.contains(sceneRect(label)));
        // This local hides the fixture's `player`, which is not used here.
        const QRectF player = sceneRect(dialogPlayer);
        for (const double factor : {0.5, 0.8, 1.0, 1.25, 1.5}) {
            const QString name = QStringLiteral("speedOption") + QString::number(factor);
            SCOPED_TRACE(name.toStdString());
            QQuickItem *option = find(window.contentItem(), name);
            ASSERT_NE(option, nullptr);
            const QRectF box = sceneRect(option);
            EXPECT_TRUE(inside.contains(box)) << box.left() << " " << box.right() << " " << box.top() << " "
                                              << box.bottom();
            EXPECT_LE(box.bottom(), player.top()) << "clear of the video";
            // An option may have no divider or a hidden one; only a visible one is measured.
            if (QQuickItem *divider = find(option, QStringLiteral("speedDivider")); divider && divider->isVisible()) {
                EXPECT_DOUBLE_EQ(divider->height(), option->height());
            }
        }
        click(c.tapped);
        auto *engine = dynamic_cast<core::VideoPlayerVideoEngine *>(engineOf(dialogPlayer));
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->playbackSpeed(), c.speed);
        EXPECT_TRUE(find(c.tapped)->property("isSelected").toBool());
        ASSERT_TRUE(waitForState(dialogPlayer, [](const auto &s) { return s.isPlaying; }));
        EXPECT_TRUE(waitForFrames(middleOfFrames("inlineVideoSurface")));
        movra::test::saveScreenshot(window, c.name);
        // Just after the choice: the controls are shown and live at the video's start.
        QObject *controls = find("inlineVideoSurface")->property("controls").value<QObject *>();
        // Null at any step leaves `logic` null, and the assertion stops before the properties are
        // read.
        QObject *logic = controls ? controls->property("logic").value<QObject *>() : nullptr;
        ASSERT_NE(logic, nullptr);
        EXPECT_TRUE(logic->property("playEnabled").toBool());
        EXPECT_TRUE(logic->property("playing").toBool());
        // It plays on at the new speed, its controls live.
        EXPECT_TRUE(waitForState(dialogPlayer, [](const auto &s) { return s.isPlaying && s.position.count() > 1200; }));
        // The position is already past 1200 ms, so the text should have left 00:00; it is polled
        // because it may trail the engine's state.
        EXPECT_TRUE(movra::test::runUntil([&] {
            return logic->property("playEnabled").toBool() && logic->property("positionText").toString() != "00:00";
        }));
        // Two pixels in from the lower left corner, (2, 798) in the 400x800 window, lies outside
        // the dialog's content and closes it.
        clickAt({2, double(c.size.height() - 2)});
        ASSERT_TRUE(movra::test::runUntil([&] { return *closed; }));
        EXPECT_TRUE(movra::test::runUntil([&] { return find("dialogVideoPlayer") == nullptr; }));
    }
}

TEST_F(VideoViewsTest, ErrorViewRetriesOnceTheAddressServes)
{
    resizeTo({400, 800});
    // Refused before the player is made, so its very first load fails.
    videos.refuse("portrait.mp4", 404);
    ASSERT_NE(makePlayer(videos.url("portrait.mp4"), true), nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { auto *b = find("videoRetryButton"); return b && b->isVisible(); }, 20'000));
    EXPECT_FALSE(find("videoLoadingRing")->isVisible());
    movra::test::saveScreenshot(window, "video_error_400x800");
    // This has to come before the tap, or the retry would meet the same 404.
    videos.serveAgain();
    // The retry may already be over when the click's events are processed,
    // so its start is caught as a signal.
    QSignalSpy retrying(player->property("host").value<QObject *>(), SIGNAL(retryingChanged()));
    click("videoRetryButton");
    EXPECT_FALSE(retrying.isEmpty());
    ASSERT_TRUE(waitForState(player, [](const auto &s) { return s.isPlaying && !s.hasError; }));
    EXPECT_FALSE(find("videoRetryButton")->isVisible());
}

// The stand-in holds the file, so the first retry is still loading when the
// second tap comes: that tap starts nothing more.
TEST_F(VideoViewsTest, TwoQuickRetryTapsStartOneRetry)
{
    resizeTo({400, 800});
    videos.refuse("portrait.mp4", 404);
    ASSERT_NE(makePlayer(videos.url("portrait.mp4"), true), nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { auto *b = find("videoRetryButton"); return b && b->isVisible(); }, 20'000));
    // A request for the file now stops at the hold named "video" until release is called with that
    // name.
    videos.server->setRule(tools::StandInRule::fromJson({{"path", "static/video/portrait.mp4"}, {"hold", "video"}}));
    QObject *host = player->property("host").value<QObject *>();
    QSignalSpy retrying(host, SIGNAL(retryingChanged()));
    QQuickItem *button = find("videoRetryButton");
    // Worked out once, before the first tap: the second must land on the same spot even if the
    // button has been hidden by then.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    clickAt(centre);
    clickAt(centre);
    // Once the request waits at the hold, the retry is surely under way and can't end before the
    // count is checked.
    ASSERT_TRUE(movra::test::runUntil([&] { return videos.server->waitingAtHolds().contains("video"); }, 20'000));
    EXPECT_EQ(retrying.size(), 1) << "one retry started";
    EXPECT_TRUE(host->property("retrying").toBool());

    videos.server->release("video");
    ASSERT_TRUE(waitForState(player, [](const auto &s) { return s.isPlaying && !s.hasError; }));
    // The retry flag may fall a little after playback starts, so it is waited for.
    EXPECT_TRUE(movra::test::runUntil([&] { return !host->property("retrying").toBool(); }));
    // One signal when the flag rose and one when it fell; a second retry would have added to the
    // count.
    EXPECT_EQ(retrying.size(), 2) << "and it ended once";
    EXPECT_FALSE(find("videoRetryButton")->isVisible());
}

} // namespace
} // namespace movra::shared::test
