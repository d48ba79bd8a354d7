/*
 * Drives the controller that works out how far a page must move up so that its watched fields stay
 * clear of the keyboard panel. Tests place fields in a content item, report viewport, panel height
 * and panel visibility, then read the lift. Time comes from a fake clock, so the delayed
 * measurements run only when a test advances it.
 */
#include "core/keyboard/keyboard_avoidance_controller.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Millis;

class KeyboardAvoidanceTest : public ::testing::Test
{
protected:
    // A field at `top` of a page whose content is moved up by the lift.
    QQuickItem *field(qreal top, qreal height = 40)
    {
        // The content item is the parent, so it owns the field, and moving the content moves the
        // field with it.
        auto *item = new QQuickItem(&content);
        item->setY(top);
        item->setSize({200, height});
        return item;
    }
    // Plays the page: once connected, a lift of 150 puts the content at -150, so later
    // measurements see fields that have already moved.
    void followLift()
    {
        QObject::connect(&controller, &KeyboardAvoidanceController::liftChanged,
                         [this] { content.setY(-controller.lift()); });
    }

    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    QQuickItem page;
    QQuickItem content{&page};
    // Declared last, so it is destroyed before the items it watches and before the clock is taken
    // away.
    KeyboardAvoidanceController controller;
};

TEST_F(KeyboardAvoidanceTest, LiftKeepsTheGapAndNeverPassesTheTop)
{
    // The lift is field bottom plus a gap of 10 minus the visible bottom, held between 0 and the
    // field's top. Covered by the panel: 600 + 40 + 10 - 500 = 150. Near the top: the visible
    // bottom is 20, so 60 would be needed, but the lift stops at 30, where the field reaches the
    // top.
    const struct
    {
        const char *name;
        qreal top;
        qreal inset;
        qreal panel;
        qreal lift;
    } cases[] = {
        // Visible bottom 800 - 0 - 300 = 500.
        {"far above the panel", 100, 0, 300, 0},
        {"just clear of the gap", 450, 0, 300, 0},
        {"covered by the panel", 600, 0, 300, 150},
        {"covered with a system keyboard", 400, 200, 300, 150},
        {"near the top", 30, 0, 780, 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardAvoidanceController avoidance;
        QQuickItem *answer = field(c.top);
        avoidance.watch(answer);
        // Watching the same field twice must not change the result.
        avoidance.watch(answer);
        avoidance.reportViewport(800, c.inset);
        avoidance.reportOverlayHeight(c.panel);
        avoidance.reportPanelVisible(true);
        EXPECT_DOUBLE_EQ(avoidance.lift(), c.lift);
        delete answer;
    }
}

TEST_F(KeyboardAvoidanceTest, TheRecheckMeasuresTheMovedFieldsAgain)
{
    followLift();
    controller.watch(field(600));
    controller.reportViewport(800, 0);
    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true);
    EXPECT_DOUBLE_EQ(controller.lift(), 150);
    // The field now sits lifted; the re-check finds the same lift.
    clock.advance(Millis(280));
    // The field now sits at 450, where it needs no further lift. The measurement has to count the
    // 150 already applied, or the page would drop back to 0.
    EXPECT_DOUBLE_EQ(controller.lift(), 150);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(KeyboardAvoidanceTest, ViewReportsAreDebouncedAndSmallMovesIgnored)
{
    controller.watch(field(600));
    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true); // no view height yet: nothing
    EXPECT_DOUBLE_EQ(controller.lift(), 0);

    controller.reportViewport(800, 0);
    // Viewport reports wait 80 ms, unlike panel reports, which are measured at once.
    clock.advance(Millis(79));
    EXPECT_DOUBLE_EQ(controller.lift(), 0);
    controller.reportViewport(800.4, 0.3); // within 0.5: no new schedule
    // This completes 80 ms since the first report; had the second one restarted the wait, the lift
    // would still be 0. The visible bottom is 500.1, and 650 - 500.1 = 149.9.
    clock.advance(Millis(1));
    // Measured with the stored (last) report: 800.4 - 0.3 - 300 visible.
    EXPECT_NEAR(controller.lift(), 149.9, 1e-9);
}

TEST_F(KeyboardAvoidanceTest, HidingAndResetReturnToRest)
{
    controller.watch(field(600));
    controller.reportViewport(800, 0);
    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true);
    controller.reportPanelVisible(false);
    EXPECT_DOUBLE_EQ(controller.lift(), 0);
    EXPECT_DOUBLE_EQ(controller.panelHeight(), 0);
    // Hiding also cancels the re-check that showing the panel had scheduled.
    EXPECT_EQ(clock.pendingTimers(), 0);

    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true);
    controller.reset();
    EXPECT_DOUBLE_EQ(controller.lift(), 0);
    controller.reportPanelVisible(true); // no fields any more
    EXPECT_DOUBLE_EQ(controller.lift(), 0);
}

TEST_F(KeyboardAvoidanceTest, ALiftOfHalfAPixelIsNotUndone)
{
    // The bottom with its gap is 450.5 + 40 + 10 = 500.5 against a visible bottom of 500.
    controller.watch(field(450.5));
    controller.reportViewport(800, 0);
    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true);
    EXPECT_DOUBLE_EQ(controller.lift(), 0); // 0.5 is too small to apply
}

TEST_F(KeyboardAvoidanceTest, NoFieldLaidOutLeavesTheLiftUntilTheNextReport)
{
    // A height of 0 stands for a field that is not laid out yet, so there is nothing to measure.
    QQuickItem *answer = field(600, 0);
    controller.watch(answer);
    controller.reportViewport(800, 0);
    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true);
    EXPECT_DOUBLE_EQ(controller.lift(), 0);
    answer->setHeight(40);
    // A report is what triggers the new measurement. The visible bottom is now 490, so the lift is
    // 650 - 490 = 160.
    controller.reportOverlayHeight(310);
    EXPECT_DOUBLE_EQ(controller.lift(), 160);
}

TEST_F(KeyboardAvoidanceTest, DisposedControllerIgnoresEveryReport)
{
    controller.watch(field(600));
    controller.dispose();
    controller.reportViewport(800, 0);
    controller.reportOverlayHeight(300);
    controller.reportPanelVisible(true);
    controller.reset();
    EXPECT_DOUBLE_EQ(controller.lift(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
} // namespace movra::core
