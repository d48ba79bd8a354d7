/*
 * Works out how much of a window the on-screen keyboard hides, first as plain arithmetic on a
 * height, a visibility flag and a rectangle, then on a live QML item. The fixture puts a small QML
 * body into a 400 x 800 window, and its tests compare the bound WindowInsets properties with what
 * the C++ queries return for the same item. A test inset stays in force until it is replaced, so a
 * test that sets one has to end by passing std::nullopt.
 */
#include "core/layout/layout_qml.h"
#include "core/layout/window_insets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

using namespace movra::core;

TEST(WindowInsets, KeyboardInsetOfAWindow)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const struct
    {
        qreal windowHeight;
        bool visible;
        QRectF keyboard;
        qreal inset;
    } cases[] = {
        {1000, true, {0, 700, 800, 300}, 300},   // docked at the bottom
        {1000, true, {0, 700, 800, 200}, 300},   // floating: everything under its top edge is hidden
        {1000, false, {0, 700, 800, 300}, 0},    // hidden keeps its last rectangle
        {1000, true, {}, 0},                     // geometry unknown
        {1000, true, {0, 1000, 800, 300}, 0},    // below the window
        {1000, true, {0, -50, 800, 1200}, 1000}, // at most the whole window
        {0, true, {0, 0, 800, 300}, 0},
        {nan, true, {0, 700, 800, 300}, 0},
    };
    // The inset is the height minus the keyboard's top, kept between 0 and the height: 1000 - 700
    // = 300, while a top of -50 would give 1050 and is cut to 1000. An empty rectangle has its top
    // at 0 as well but must give 0, so the top alone cannot decide.
    for (const auto &c : cases)
        EXPECT_EQ(keyboardInsetIn(c.windowHeight, c.visible, c.keyboard), c.inset)
            << c.windowHeight << " " << c.visible << " top " << c.keyboard.top();
}

// An item of the given QML body, with Movra.Core.Layout imported, in a
// window of 400 x 800.
class WindowInsetsItemTest : public ::testing::Test
{
protected:
    // Returns null after recording a failure when the body does not load, so callers assert on the
    // result before they touch object. The fixture stays the owner, and the next make() destroys
    // the item.
    QObject *make(const char *body)
    {
        registerLayoutQml(engine);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport Movra.Core.Layout\nItem {\n") + body + "}\n",
                          QUrl(QStringLiteral("qrc:/window_insets_test.qml")));
        object.reset(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        // The visual parent ties the item to the window whose height limits the inset. It does not
        // take ownership, which stays with object.
        if (auto *item = qobject_cast<QQuickItem *>(object.get())) {
            window.resize(400, 800);
            item->setParentItem(window.contentItem());
        }
        return object.get();
    }
    QQuickItem *item() const { return qobject_cast<QQuickItem *>(object.get()); }

    // Declared before object so that it is destroyed after it; the item's bindings run in this
    // engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    QQuickWindow window;
};

TEST_F(WindowInsetsItemTest, DesktopWindowsHaveNoKeyboardStatusBarOrSafeArea)
{
    EXPECT_EQ(keyboardInsetOf(nullptr), 0);
    EXPECT_FALSE(keyboardVisibleOf(nullptr));

    ASSERT_TRUE(make("    property real keyboard: WindowInsets.keyboardInset\n"
                     "    property bool keyboardShown: WindowInsets.keyboardVisible\n"
                     "    property real statusBar: WindowInsets.statusBarHeight\n"
                     "    property real safeArea: WindowInsets.bottomSafeHeight\n"));
    window.show();
    window.requestActivate();
    EXPECT_EQ(keyboardInsetOf(item()), 0);
    EXPECT_FALSE(keyboardVisibleOf(item()));
    EXPECT_EQ(object->property("keyboard").toReal(), 0);
    EXPECT_FALSE(object->property("keyboardShown").toBool());
    EXPECT_EQ(object->property("statusBar").toReal(), kDesktopStatusBarHeight);
    EXPECT_EQ(object->property("safeArea").toReal(), kDesktopBottomSafeHeight);
    EXPECT_EQ(kDesktopStatusBarHeight, 0);
    EXPECT_EQ(kDesktopBottomSafeHeight, 0);
}

TEST_F(WindowInsetsItemTest, ATestInsetStandsForTheKeyboardOfEveryWindow)
{
    ASSERT_TRUE(make("    property real keyboard: WindowInsets.keyboardInset\n"
                     "    property int changes: 0\n"
                     "    WindowInsets.onKeyboardChanged: changes += 1\n"));

    // The rows run in sequence against a height of 800, each starting from the value the row
    // before left: 2000 is cut to 800, -20 is raised to 0, and std::nullopt goes back to the
    // desktop's 0.
    const struct
    {
        std::optional<qreal> inset;
        qreal shown;
    } cases[] = {{300, 300}, {2000, 800}, {-20, 0}, {250, 250}, {std::nullopt, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inset.value_or(-1));
        const int changes = object->property("changes").toInt();
        const qreal before = object->property("keyboard").toReal();
        setTestKeyboardInset(c.inset);
        EXPECT_EQ(keyboardInsetOf(item()), c.shown);
        EXPECT_EQ(keyboardVisibleOf(item()), c.shown > 0);
        EXPECT_EQ(object->property("keyboard").toReal(), c.shown);
        // A signal is expected just when the shown value moves. From 0 it goes to 300, 800, 0, 250
        // and 0, one signal a row; a row repeating the value before it would expect none.
        EXPECT_EQ(object->property("changes").toInt(), changes + (before != c.shown ? 1 : 0));
    }
    // Without a window there is no keyboard.
    setTestKeyboardInset(300);
    EXPECT_EQ(keyboardInsetOf(nullptr), 0);
    setTestKeyboardInset(std::nullopt);
}
