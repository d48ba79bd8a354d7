// The first-use guide on a small page with the three home anchors, frames
// drawn by hand and the clock faked: when it shows, that a page view shows
// it once, and what closing it stores.

#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "core/keyboard/next_frame.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "shared/widgets/accessibility_hints.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <deque>
#include <memory>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;

// Nothing here moves by itself: scheduled steps run when frame() is called, time passes when the
// clock is advanced, and the saved flag is a plain field. The scheduler, toasts, controllers and
// reduced-motion setting are shared beyond one test, so SetUp prepares them and TearDown puts them
// back.
class FirstUseGuideTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        test::WidgetWindow::SetUp();
        // Done before a page is made, so that the page's QML can name the registered types.
        registerWordKitQml(engine);
        // Dialogs above the pages, as in the root view; no fades.
        layer->setZ(1000);
        shared::AccessibilityHints::instance().setReduceMotion(true);
        // Steps are queued and not run at once, which leaves it to frame() when they go.
        core::NextFrame::setScheduler([this](std::function<void()> step) { steps.push_back(std::move(step)); });
        core::AppToast::resetForTests();
        // Gives the controllers a store made of the fixture's fields. A failed write leaves stored
        // false, and writes goes up whether or not it succeeds.
        FirstUseGuideController::resetForTests([this](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{
                [this] { return stored; },
                [this] {
                    ++writes;
                    stored = writeSucceeds;
                    return writeSucceeds;
                }};
        });
    }
    void TearDown() override
    {
        // The page goes first, while the window and the queueing scheduler still exist, and
        // pending work is drained after it. The scheduler's lambda captures this fixture, so it
        // must be removed before the fixture is gone.
        page.reset();
        test::WidgetWindow::TearDown();
        test::processPending();
        core::NextFrame::setScheduler({});
        FirstUseGuideController::resetForTests();
        core::AppToast::resetForTests();
        shared::AccessibilityHints::instance().setReduceMotion(false);
    }

    // Draws one frame: the steps scheduled before it run.
    void frame()
    {
        test::processPending();
        std::deque<std::function<void()>> due;
        // The swap makes a step scheduled by a running step wait for the next frame, and keeps the
        // deque from changing while it is walked.
        due.swap(steps);
        for (auto &step : due)
            step();
        test::processPending();
    }
    // A few frames, then the guide's wait on the clock.
    void waitOut(std::chrono::milliseconds wait = 350ms)
    {
        // The frames come before the clock moves so that the guide can begin its wait; time
        // advanced earlier would not count towards it. The last frame runs what the elapsed wait
        // has scheduled.
        for (int i = 0; i < 3; ++i)
            frame();
        clock.advance(wait);
        frame();
    }
    void makePage(const QVariantMap &properties = {})
    {
        QVariantMap initial{{QStringLiteral("firstFrameDone"), true}, {QStringLiteral("promotionDone"), true}};
        // insert overwrites equal keys, so a test can withhold a condition that is met by default.
        initial.insert(properties);
        page.reset(make(probe("GuideTestPage.qml"), initial));
        ASSERT_NE(page, nullptr);
        test::processPending();
    }
    // Any open dialog counts as the guide, so a test that opened another one could not use this
    // check.
    bool guideOpen() const { return !shared::AppDialogs::openItems().isEmpty(); }
    // Frames until the current step is measured.
    bool measured()
    {
        // A target may need several frames of scrolling and measuring before its mark is visible;
        // after six the helper gives up and returns false.
        for (int i = 0; i < 6; ++i) {
            QQuickItem *mark = find("guideCoachMark");
            if (mark && mark->isVisible())
                return true;
            frame();
        }
        return false;
    }
    // A missing item reads as empty text, so the comparison fails without a null pointer being
    // followed.
    QString textOf(const char *name) const
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }

    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::deque<std::function<void()>> steps;
    std::unique_ptr<QQuickItem> page;
    bool stored = false;
    bool writeSucceeds = true;
    int writes = 0;
};

TEST_F(FirstUseGuideTest, ShowsOnlyOnceAllThreeAnchorsAreBuiltAndThePromotionStepIsDone)
{
    // Both conditions are withheld at first, so each can be released on its own and shown to be
    // necessary.
    makePage({{QStringLiteral("promotionDone"), false}, {QStringLiteral("reviewInSkeleton"), true}});
    waitOut();
    EXPECT_FALSE(guideOpen()) << "before the promotion step";

    page->setProperty("promotionDone", true);
    waitOut();
    EXPECT_FALSE(guideOpen()) << "the review anchor is still a skeleton";

    // The real review control is built: its registration schedules the guide.
    page->setProperty("reviewInSkeleton", false);
    // The earlier waits have already moved the clock by 700 ms, yet 349 ms more is not enough: the
    // 350 ms count from the appearance of the last anchor.
    waitOut(349ms);
    EXPECT_FALSE(guideOpen()) << "before 350 ms";
    clock.advance(1ms);
    frame();
    ASSERT_TRUE(guideOpen());
    EXPECT_TRUE(page->property("shown").toBool());
}

TEST_F(FirstUseGuideTest, AnotherPageOnTopDuringTheWaitHoldsItBackUntilThePageIsCurrentAgain)
{
    makePage();
    // These frames start the guide's wait before the page is covered; otherwise the test would
    // only show a guide that never got going.
    for (int i = 0; i < 3; ++i)
        frame();
    page->setProperty("routeCurrent", false);
    clock.advance(350ms);
    frame();
    EXPECT_FALSE(guideOpen());
    page->setProperty("routeCurrent", true);
    waitOut();
    EXPECT_TRUE(guideOpen());
}

TEST_F(FirstUseGuideTest, APageViewShowsItOnceAndANewViewOffersItAgain)
{
    makePage();
    waitOut();
    ASSERT_TRUE(guideOpen());
    // A step target that goes away closes the guide without a result.
    page->setProperty("textbookBuilt", false);
    // Allows up to four frames for the guide to notice the missing target, and stops as soon as it
    // has closed.
    for (int i = 0; i < 4 && guideOpen(); ++i)
        frame();
    EXPECT_FALSE(guideOpen());
    // Nothing was written, so the flag is still clear and it is the page view itself that keeps
    // the guide away below.
    EXPECT_EQ(writes, 0);

    page->setProperty("textbookBuilt", true);
    waitOut();
    EXPECT_FALSE(guideOpen()) << "the same page view never shows it again";

    // Without this reset, makePage would build the new page before destroying the old one, and
    // both sets of anchors would exist at once.
    page.reset();
    makePage();
    waitOut();
    EXPECT_TRUE(guideOpen()) << "a new page view, the flag still clear";
}

TEST_F(FirstUseGuideTest, SkipOnTheFirstStepMarksTheGuideDone)
{
    makePage();
    waitOut();
    ASSERT_TRUE(guideOpen());
    ASSERT_TRUE(measured());
    EXPECT_EQ(textOf("guideCounter"), "1 / 3");
    EXPECT_EQ(textOf("guideTitle"), "切换教材");
    test::saveScreenshot(window, "first-use-guide-first-step");
    click("guideSkip");
    ASSERT_TRUE(test::runUntil([&] { return !guideOpen(); }));
    // Skipping counts as done and is stored with a single write, although two steps were never
    // seen.
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(stored);

    page.reset();
    makePage();
    waitOut();
    EXPECT_FALSE(guideOpen()) << "done: not offered again";
}

TEST_F(FirstUseGuideTest, NextWalksTheStepsScrollingEachTargetIntoViewAndTheLastFinishes)
{
    makePage();
    waitOut();
    ASSERT_TRUE(guideOpen());
    const struct
    {
        const char *counter;
        const char *title;
        const char *button;
        const char *anchor;
    } stepsShown[] = {{"1 / 3", "切换教材", "下一步", "textbookAnchor"},
                      {"2 / 3", "单元学习", "下一步", "studyAnchor"},
                      {"3 / 3", "单元复习", "知道了", "reviewAnchor"}};
    for (const auto &step : stepsShown) {
        ASSERT_TRUE(measured()) << step.counter;
        EXPECT_EQ(textOf("guideCounter"), step.counter);
        EXPECT_EQ(textOf("guideTitle"), QString::fromUtf8(step.title));
        EXPECT_EQ(textOf("guideNext"), QString::fromUtf8(step.button));
        // The highlighted window is where the anchor is now.
        QQuickItem *anchor = find(step.anchor);
        QQuickItem *guide = find("guideDialog");
        ASSERT_TRUE(anchor && guide);
        // Mapped after measured(), so this is the anchor's place once it has been scrolled into
        // view, in the guide's own coordinates.
        const QRectF shown = anchor->mapRectToItem(guide, QRectF(0, 0, anchor->width(), anchor->height()));
        EXPECT_EQ(guide->property("controller").value<QObject *>()->property("targetRect").toRectF(), shown)
            << step.counter;
        EXPECT_GE(shown.top(), 0) << step.counter;
        EXPECT_LE(shown.bottom(), guide->height()) << step.counter;
        // On the third pass this same button carries the closing label, so the click ends the
        // guide and triggers the write.
        click("guideNext");
    }
    // The review control lay far down the list: it was scrolled to 35 %.
    QQuickItem *list = find("guidePageList");
    // Content position 1400 has to land 35 % down the view, so a list 600 high, for example, would
    // scroll to 1400 - 210 = 1190.
    EXPECT_NEAR(list->property("contentY").toDouble(), 1400 - 0.35 * list->height(), 0.5);
    ASSERT_TRUE(test::runUntil([&] { return !guideOpen(); }));
    EXPECT_TRUE(stored);
}

TEST_F(FirstUseGuideTest, AFlagThatCannotBeStoredShowsTheToast)
{
    writeSucceeds = false;
    makePage();
    waitOut();
    ASSERT_TRUE(guideOpen());
    ASSERT_TRUE(measured());
    click("guideSkip");
    // A failed write must not hold the guide open; it closes first, and the toast is looked for
    // after that.
    ASSERT_TRUE(test::runUntil([&] { return !guideOpen(); }));
    const auto toasts = core::AppToast::pending();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.front().message, "引导已关闭，记录未保存，下次可能再次显示");
    // Done for this run all the same.
    EXPECT_TRUE(FirstUseGuideController::of(FirstUseGuideKind::home).done());
}

TEST_F(FirstUseGuideTest, AGuideAlreadyDoneIsNeverShown)
{
    // Set before the page is made. The full wait then passes, so a closed guide here is not merely
    // one that is still waiting.
    stored = true;
    makePage();
    waitOut();
    EXPECT_FALSE(guideOpen());
}

} // namespace
} // namespace movra::features::wordbook
