/*
 * Checks that QML bindings follow the process-wide accessibility hints when C++ changes them.
 */
#include "shared/widgets/accessibility_hints.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::shared {
namespace {

class AccessibilityHintsTest : public test::WidgetWindow
{
protected:
    void TearDown() override
    {
        // The hints belong to one shared instance, so a value left on would carry over into later
        // tests.
        AccessibilityHints::instance().setReduceMotion(false);
        AccessibilityHints::instance().setBoldText(false);
        WidgetWindow::TearDown();
    }
};

TEST_F(AccessibilityHintsTest, ViewsSeeTheProcessHintsAndTheirChanges)
{
    QQuickItem *probe = makeFromText(R"(
        Item {
            readonly property bool still: AccessibilityHints.reduceMotion
            readonly property bool bold: AccessibilityHints.boldText
        })");
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->property("still").toBool());
    EXPECT_FALSE(probe->property("bold").toBool());

    // No events are processed between the setters and the checks, so the change must reach the
    // bindings at once.
    AccessibilityHints::instance().setReduceMotion(true);
    AccessibilityHints::instance().setBoldText(true);
    EXPECT_TRUE(probe->property("still").toBool());
    EXPECT_TRUE(probe->property("bold").toBool());
}

} // namespace
} // namespace movra::shared
