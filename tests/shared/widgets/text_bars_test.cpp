/*
 * Checks the English font rule and a set of small QML widgets: text, a fading switcher, a control
 * bar, tap feedback and a switch. The widgets are built from QML text in a test window, driven by
 * property changes or mouse events, and read back through properties and named children. Bold text
 * and reduced motion come from one shared settings object, which the fixture resets after a test.
 */
#include "shared/widgets/accessibility_hints.h"
#include "shared/widgets/en_text_style.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QFont>

namespace movra::shared {
namespace {

TEST(EnglishFontTest, InterFirstThenTheBaseFamiliesWithoutRepeats)
{
    QFont base(QStringLiteral("Noto Sans CJK SC"));
    // Inter already stands second in the base list. It has to move to the front and appear once,
    // with the other families keeping their order.
    base.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Inter"), QStringLiteral("Sans")});
    base.setPixelSize(17);
    base.setWeight(QFont::Medium);
    const QFont english = englishFont(base);
    EXPECT_EQ(english.families(),
              QStringList({QStringLiteral("Inter"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Sans")}));
    EXPECT_EQ(english.pixelSize(), 17);
    EXPECT_EQ(english.weight(), QFont::Medium);
}

class TextBarsTest : public test::WidgetWindow
{
protected:
    void TearDown() override
    {
        // These hints belong to a shared instance, so a value left on would carry over into later
        // tests.
        AccessibilityHints::instance().setBoldText(false);
        AccessibilityHints::instance().setReduceMotion(false);
        WidgetWindow::TearDown();
    }
};

TEST_F(TextBarsTest, EnTextIsInterAndBoldUnderTheBoldTextSetting)
{
    QQuickItem *text = makeFromText(R"(
        EnText { text: "apple 苹果"; baseFont: Qt.font({ family: "Noto Sans CJK SC", pixelSize: 20, weight: Font.Normal }) })");
    ASSERT_NE(text, nullptr);
    QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font.families().value(0), QStringLiteral("Inter"));
    EXPECT_EQ(font.families().value(1), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(font.weight(), QFont::Normal);
    AccessibilityHints::instance().setBoldText(true);
    // The QFont read before is a copy and does not follow the setting, so the property has to be
    // read again.
    font = text->property("font").value<QFont>();
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.pixelSize(), 20);
}

TEST_F(TextBarsTest, FadeSwitcherFadesOnlyForANewChild)
{
    QQuickItem *switcher = makeFromText(R"(
        FadeSwitcher {
            width: 200; height: 100
            property Component page: Rectangle { width: 50; height: 20 }
            sourceComponent: page
            key: "loading"
        })");
    ASSERT_NE(switcher, nullptr);
    // The switcher deletes the old child itself; the QPointer lets the test see that moment
    // without touching a dead item.
    QPointer<QQuickItem> first = switcher->property("currentItem").value<QQuickItem *>();
    ASSERT_FALSE(first.isNull());
    // (200 - 50) / 2 gives 75.
    EXPECT_DOUBLE_EQ(first->x(), 75) << "top centre";
    EXPECT_DOUBLE_EQ(first->opacity(), 1) << "the first child shows at once";

    // Switches are made once the bindings have settled; the test makes them
    // at once, so that no animation frame runs before the checks.
    const auto settle = [&] { QMetaObject::invokeMethod(switcher, "refresh"); };
    switcher->setProperty("key", QStringLiteral("loading"));
    settle();
    EXPECT_EQ(switcher->property("currentItem").value<QQuickItem *>(), first.data());
    EXPECT_FALSE(switcher->property("switching").toBool());

    // The source component stays the same here, so it is the new key alone that brings a new child
    // and starts the fade.
    switcher->setProperty("key", QStringLiteral("data"));
    settle();
    QQuickItem *second = switcher->property("currentItem").value<QQuickItem *>();
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(switcher->property("switching").toBool());
    EXPECT_DOUBLE_EQ(second->opacity(), 0) << "fades in from nothing";
    EXPECT_FALSE(first.isNull()) << "the old child stays while it fades out";
    EXPECT_TRUE(test::runUntil([&] { return first.isNull(); })) << "the old child goes after its fade";
    EXPECT_FALSE(switcher->property("switching").toBool());
    EXPECT_DOUBLE_EQ(second->opacity(), 1);

    // With reduced motion the switch is finished within the refresh itself: the new child is fully
    // opaque before any events run.
    AccessibilityHints::instance().setReduceMotion(true);
    switcher->setProperty("key", QStringLiteral("error"));
    settle();
    EXPECT_FALSE(switcher->property("switching").toBool());
    EXPECT_DOUBLE_EQ(switcher->property("currentItem").value<QQuickItem *>()->opacity(), 1);
}

TEST_F(TextBarsTest, ControlButtonsTakeTapsOnlyWithAWidthOrAnAction)
{
    // The actions add different amounts, 1 for "boxed" and 10 for "last", so the total tells which
    // button took a tap: 0, then 1, then 11.
    QQuickItem *bar = makeFromText(R"(
        StudyControlBar {
            property int taps: 0
            y: 400; width: 390
            barHeight: 60
            horizontalInset: 20
            alignment: "spaceBetween"
            StudyControlButton { objectName: "plain"; Rectangle { width: 30; height: 30 } }
            StudyControlButton { objectName: "boxed"; buttonWidth: 80; action: () => taps++; Rectangle { width: 100; height: 30 } }
            StudyControlButton { objectName: "last"; action: () => taps += 10; Rectangle { width: 30; height: 30 } }
        })");
    ASSERT_NE(bar, nullptr);
    QQuickItem *plain = find(bar, QStringLiteral("plain"));
    QQuickItem *boxed = find(bar, QStringLiteral("boxed"));
    QQuickItem *last = find(bar, QStringLiteral("last"));
    EXPECT_DOUBLE_EQ(plain->height(), 30) << "its child alone";
    // The child is 100 wide, but the given button width wins. The height comes from the bar's 60,
    // not from the child's 30.
    EXPECT_DOUBLE_EQ(boxed->width(), 80);
    EXPECT_DOUBLE_EQ(boxed->height(), 60);
    // Space between: first at the inset, last at the far inset.
    EXPECT_DOUBLE_EQ(plain->mapToItem(bar, QPointF()).x(), 20);
    // The right edge is checked: 390 minus the inset of 20 is 370.
    EXPECT_DOUBLE_EQ(last->mapToItem(bar, QPointF(last->width(), 0)).x(), 370);
    click(plain);
    EXPECT_EQ(bar->property("taps").toInt(), 0);
    // The click lands near the corner of the box, not in its middle.
    click(boxed, {2, 2});
    EXPECT_EQ(bar->property("taps").toInt(), 1) << "the whole box takes taps";
    click(last);
    EXPECT_EQ(bar->property("taps").toInt(), 11);
    test::saveScreenshot(window, "study_control_bar");
}

TEST_F(TextBarsTest, TintFeedbackTintsWhilePressedUnlessDisabled)
{
    // Turning the tint off removes the pressed state and the colour but not the tap, which is
    // counted in both rounds.
    for (bool tint : {true, false}) {
        SCOPED_TRACE(tint);
        QQuickItem *feedback = makeFromText(QByteArray("TintTapFeedback { property int taps: 0; x: 20; y: 20; "
                                                       "onTap: taps++; tintEnabled: ")
                                            + (tint ? "true" : "false") + "; Item { width: 80; height: 40 } }");
        ASSERT_NE(feedback, nullptr);
        const QPoint at = feedback->mapToScene(QPointF(40, 20)).toPoint();
        // Press and release are sent apart so that the state can be read while the button is held.
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        test::processPending();
        EXPECT_EQ(feedback->property("pressed").toBool(), tint);
        const QColor colour = find(feedback, QStringLiteral("tint"))->property("color").value<QColor>();
        // 0.1 * 255 is 25.5, which qRound turns into 26.
        EXPECT_EQ(colour.alpha(), tint ? qRound(0.1 * 255) : 0);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        test::processPending();
        EXPECT_FALSE(feedback->property("pressed").toBool());
        EXPECT_EQ(feedback->property("taps").toInt(), 1);
        // Both rounds use the same spot, so the first item must be gone before the second is
        // pressed.
        delete feedback;
    }
}

TEST_F(TextBarsTest, SettingsSwitchReportsTheNewValue)
{
    QQuickItem *toggle = makeFromText(R"(
        SettingsSwitch { property var reported: []; x: 20; y: 20; value: true; onToggled: v => reported.push(v) })");
    ASSERT_NE(toggle, nullptr);
    EXPECT_DOUBLE_EQ(toggle->width(), 50);
    EXPECT_DOUBLE_EQ(toggle->height(), 48);
    EXPECT_EQ(find(toggle, QStringLiteral("switchTrack"))->property("color").value<QColor>(), QColor(0xF9, 0x84, 0x3A));
    click(toggle);
    // The switch reports the opposite of its current value and leaves that value alone. The track
    // changes colour only after the property is set from outside, as done below.
    EXPECT_EQ(toggle->property("reported").toList(), QVariantList({false}));
    EXPECT_TRUE(toggle->property("value").toBool()) << "the caller sets the value";
    toggle->setProperty("value", false);
    EXPECT_EQ(find(toggle, QStringLiteral("switchTrack"))->property("color").value<QColor>(), QColor(0xDA, 0xDA, 0xDA));
}

} // namespace
} // namespace movra::shared
