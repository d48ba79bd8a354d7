/*
 * Checks the submit button, the selection icon and the capsule button by building each from a
 * piece of QML and reading its inner items by object name. Where taps matter, onTap adds to a taps
 * property declared on the button itself, which the test reads back to see whether a click was
 * taken or refused. Some looks are also saved as screenshots.
 */
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QColor>

namespace movra::shared {
namespace {

// Adds nothing to the window fixture; it gives these tests a suite name of their own.
class ButtonsTest : public test::WidgetWindow
{
};

TEST_F(ButtonsTest, ASubmittingButtonShowsTheSpinnerAndRefusesTaps)
{
    QQuickItem *button = makeFromText(R"(
        PrimarySubmitButton {
            property int taps: 0
            x: 40; y: 300; width: 300; height: 44; radius: 22
            text: "同意注销"
            submitting: true
            onTap: taps++
        })");
    ASSERT_NE(button, nullptr);
    QQuickItem *label = find(button, QStringLiteral("submitLabel"));
    QQuickItem *spinner = find(button, QStringLiteral("submitSpinner"));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_EQ(spinner->property("color").value<QColor>(), QColor(Qt::white));
    // Refused because of submitting alone: the same click on the same button counts further down,
    // once the flag is false.
    click(button);
    EXPECT_EQ(button->property("taps").toInt(), 0);
    test::saveScreenshot(window, "primary_submit_loading");

    button->setProperty("submitting", false);
    ASSERT_TRUE(test::runUntil([&] { return label->isVisible(); }));
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("同意注销"));
    click(button);
    EXPECT_EQ(button->property("taps").toInt(), 1);
}

TEST_F(ButtonsTest, SelectIconShowsThePictureOfItsState)
{
    // A half selection wins over a full one: with both flags set the picture is still
    // "half-select".
    const struct
    {
        bool selected;
        bool halfSelected;
        const char *picture;
    } cases[] = {
        {false, false, "un-select"},
        {true, false, "select"},
        {false, true, "half-select"},
        {true, true, "half-select"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        QQuickItem *icon = makeFromText(QByteArray("SelectIcon { selected: ") + (c.selected ? "true" : "false")
                                        + "; halfSelected: " + (c.halfSelected ? "true" : "false") + " }");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->property("source").toUrl().toString(),
                  QStringLiteral("qrc:/assets/image/my/%1.png").arg(QLatin1String(c.picture)));
        // In QML 1 is Image.Ready, so the picture was really found and read; a right-looking
        // source alone would not show that.
        EXPECT_TRUE(test::runUntil([&] { return icon->property("status").toInt() == 1; })) << "not loaded";
        delete icon;
    }
}

TEST_F(ButtonsTest, CapsuleVariantsAndGivenValues)
{
    QQuickItem *gradient = makeFromText(R"(
        CapsuleButton {
            property int taps: 0
            x: 40; y: 100; width: 200; height: 40
            text: "确认"; variant: "gradient"; backgroundColor: "red"
            onTap: taps++
        })");
    ASSERT_NE(gradient, nullptr);
    // A gradient paints no fill colour.
    EXPECT_TRUE(find(gradient, QStringLiteral("decoration"))->property("hasGradient").toBool());
    EXPECT_EQ(find(gradient, QStringLiteral("capsuleLabel"))->property("color").value<QColor>(), QColor(Qt::white));
    click(gradient);
    EXPECT_EQ(gradient->property("taps").toInt(), 1);

    // Given colours and a given border width replace those of the variant, and the width of 0.5
    // must stay a fraction. No size is set, so the button takes its own.
    QQuickItem *outlined = makeFromText(R"(
        CapsuleButton {
            x: 40; y: 200
            text: "取消"; variant: "outlined"; borderColor: "#E0E2E4"; borderWidth: 0.5; textColor: "#999999"
        })");
    ASSERT_NE(outlined, nullptr);
    QQuickItem *fill = find(outlined, QStringLiteral("decoration"));
    EXPECT_FALSE(fill->property("hasGradient").toBool());
    EXPECT_EQ(fill->property("borderColor").value<QColor>(), QColor("#E0E2E4"));
    EXPECT_DOUBLE_EQ(fill->property("borderWidth").toReal(), 0.5);
    EXPECT_EQ(find(outlined, QStringLiteral("capsuleLabel"))->property("color").value<QColor>(), QColor("#999999"));
    test::saveScreenshot(window, "capsule_buttons");
}

} // namespace
} // namespace movra::shared
