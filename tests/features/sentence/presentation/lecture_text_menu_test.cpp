// The bottom bar's menu rules: the choice tables, when a cell is lit, and
// the view state in which a pick applies only when its bubble closes.

#include "features/sentence/presentation/lecture_text_menu.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

// The numbers that the menu functions and the bar state take as their menu argument. As an open
// menu, -1 means that no bubble is open.
constexpr int kSpeed = 0, kCover = 1, kLoop = 2, kExercise = 3, kFont = 4;

// Keeps the order of the options, because the tests check the order on screen as well as the
// values.
QList<int> valuesOf(int menu)
{
    QList<int> values;
    for (const LectureMenuOption &item : lectureMenuOptions(menu))
        values.append(item.value);
    return values;
}

TEST(LectureMenuTest, BubblesListTheirChoicesInOrder)
{
    EXPECT_EQ(valuesOf(kSpeed), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(valuesOf(kCover), (QList<int>{0, 1, 2, 3}));
    // The loop values are not in numeric order: 5 stands in third place. Code must go by an
    // option's value and never by its position.
    EXPECT_EQ(valuesOf(kLoop), (QList<int>{1, 2, 5, 3, 4}));
    EXPECT_EQ(valuesOf(kExercise), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(valuesOf(kFont), (QList<int>{20, 25, 30}));
    // An unknown menu number gives an empty list and not an error.
    EXPECT_TRUE(lectureMenuOptions(7).isEmpty());
    EXPECT_EQ(lectureMenuOptions(kLoop).at(2), (LectureMenuOption{5, QStringLiteral("单页循环"), "loopSingle"}));
    EXPECT_EQ(lectureMenuOptions(kCover).at(3), (LectureMenuOption{3, QStringLiteral("盲听"), "coverAll"}));
    EXPECT_EQ(lectureMenuOptions(kExercise).at(2).label, QStringLiteral("在线听写"));
    EXPECT_EQ(lectureMenuOptions(kFont).at(2).label, QStringLiteral("超大"));
    EXPECT_EQ(lectureSpeedRate(0), 0.5);
    EXPECT_EQ(lectureSpeedRate(4), 2.0);
    // An index outside the table falls back to normal speed, 1.0.
    EXPECT_EQ(lectureSpeedRate(9), 1.0);
}

TEST(LectureMenuTest, CellsLightAwayFromTheirDefaultsOrWhileTheirBubbleIsOpen)
{
    // Taken from the type itself, so the rows marked unlit follow its defaults.
    const LectureMenuValues defaults;
    const struct
    {
        int menu;
        LectureMenuValues values;
        int openMenu;
        bool lit;
    } cases[] = {
        {kSpeed, defaults, -1, false},
        {kSpeed, {.speedIndex = 3}, -1, true},
        {kSpeed, defaults, kSpeed, true},
        {kSpeed, defaults, kCover, false},
        {kCover, {.coverIndex = 2}, -1, true},
        {kCover, defaults, kCover, true},
        {kLoop, {.loopSelectId = 4}, -1, true},
        {kLoop, defaults, -1, false},
        {kExercise, {.speedIndex = 0, .coverIndex = 3, .loopSelectId = 3, .wordSize = 30}, -1, false},
        {kExercise, defaults, kExercise, true},
        {kFont, {.wordSize = 20}, -1, true},
        {kFont, defaults, -1, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lectureMenuHighlighted(c.menu, c.values, c.openMenu), c.lit) << c.menu << " open " << c.openMenu;
}

TEST(LectureMenuTest, CellsShowTheCurrentChoiceAndItsSelectedItem)
{
    const LectureMenuValues values{.speedIndex = 1, .coverIndex = 1, .loopSelectId = 5, .wordSize = 30};
    // The speed cell keeps its fixed name even with another speed chosen, and so does the font
    // cell below. Cover and loop instead show the label and glyph of the current choice.
    EXPECT_EQ(lectureMenuHint(kSpeed, values), QStringLiteral("倍速"));
    EXPECT_EQ(lectureMenuHint(kCover, values), QStringLiteral("遮中文"));
    EXPECT_EQ(lectureMenuGlyph(kCover, values), QStringLiteral("coverChinese"));
    EXPECT_EQ(lectureMenuHint(kLoop, values), QStringLiteral("单页循环"));
    EXPECT_EQ(lectureMenuGlyph(kLoop, values), QStringLiteral("loopSingle"));
    EXPECT_EQ(lectureMenuHint(kExercise, values), QStringLiteral("练习"));
    EXPECT_EQ(lectureMenuGlyph(kExercise, values), QStringLiteral("exerciseWrite"));
    EXPECT_EQ(lectureMenuHint(kFont, values), QStringLiteral("字号"));
    EXPECT_EQ(lectureMenuGlyph(kFont, values), QStringLiteral("textSize"));
    // An unknown loop value shows the first entry.
    EXPECT_EQ(lectureMenuHint(kLoop, {.loopSelectId = 9}), QStringLiteral("全书循环"));

    EXPECT_TRUE(lectureMenuOptionSelected(kSpeed, 1, values));
    EXPECT_FALSE(lectureMenuOptionSelected(kSpeed, 2, values));
    EXPECT_TRUE(lectureMenuOptionSelected(kLoop, 5, values));
    EXPECT_TRUE(lectureMenuOptionSelected(kFont, 30, values));
    // Exercises are actions to start and not a setting to keep, so none is ever shown as selected.
    for (int id = 1; id <= 5; ++id)
        EXPECT_FALSE(lectureMenuOptionSelected(kExercise, id, values));
}

TEST(LectureMenuBarStateTest, APickAppliesOnlyWhenItsBubbleCloses)
{
    // The argument is whether the menu starts out shown; bubbles can open only while it is.
    LectureMenuBarState bar(true);
    bar.bubbleOpened(kLoop);
    EXPECT_EQ(bar.openMenu(), kLoop);
    // Two picks before the close: the later one replaces the earlier, so only 4 is applied.
    bar.pick(kLoop, 3);
    bar.pick(kLoop, 4);
    // Another bubble's close neither applies nor closes this one.
    EXPECT_EQ(bar.bubbleClosed(kCover), std::nullopt);
    EXPECT_EQ(bar.openMenu(), kLoop);
    // Closing returns the waiting pick and clears it, so the caller applies it exactly once.
    EXPECT_EQ(bar.bubbleClosed(kLoop), (LectureMenuChoice{kLoop, 4}));
    EXPECT_EQ(bar.openMenu(), -1);

    // Closed without a pick: nothing; the applied pick is not repeated.
    bar.bubbleOpened(kLoop);
    EXPECT_EQ(bar.bubbleClosed(kLoop), std::nullopt);

    // A stale pick is dropped when its bubble opens again.
    bar.pick(kSpeed, 0);
    bar.bubbleOpened(kSpeed);
    EXPECT_EQ(bar.bubbleClosed(kSpeed), std::nullopt);
}

TEST(LectureMenuBarStateTest, HidingTheMenuClosesItsBubbleAndDropsItsPick)
{
    LectureMenuBarState bar(true);
    bar.bubbleOpened(kCover);
    bar.pick(kCover, 2);
    // The return value is the new visibility, so false means the menu is now hidden.
    EXPECT_FALSE(bar.toggleMenu());
    EXPECT_EQ(bar.openMenu(), -1);
    EXPECT_EQ(bar.bubbleClosed(kCover), std::nullopt);
    // A hidden menu ignores the opening of a bubble, so openMenu stays at -1.
    bar.bubbleOpened(kCover);
    EXPECT_EQ(bar.openMenu(), -1);
    EXPECT_TRUE(bar.toggleMenu());
    // Showing the menu again does not bring back the pick that hiding it dropped.
    EXPECT_EQ(bar.bubbleClosed(kCover), std::nullopt);
}

TEST(BottomControlBarModelTest, EachMenuReportsItsPickThroughItsOwnSignal)
{
    BottomControlBarModel bar;
    QSignalSpy speed(&bar, &BottomControlBarModel::speedChosen);
    QSignalSpy cover(&bar, &BottomControlBarModel::coverChosen);
    QSignalSpy loop(&bar, &BottomControlBarModel::loopChosen);
    QSignalSpy exercise(&bar, &BottomControlBarModel::exerciseChosen);
    QSignalSpy font(&bar, &BottomControlBarModel::fontSizeChosen);
    // Follows the full order of open, pick and close, since a signal is sent only when the bubble
    // closes with a pick.
    const auto choose = [&bar](int menu, int value) {
        bar.bubbleOpened(menu);
        bar.pick(menu, value);
        bar.bubbleClosed(menu);
    };
    choose(kSpeed, 4);
    choose(kCover, 3);
    choose(kLoop, 2);
    choose(kExercise, 5);
    choose(kFont, 20);
    // The sizes are checked after all five choices, so a pick that also went out through another
    // menu's signal would show up as a second entry.
    ASSERT_EQ(speed.size(), 1);
    EXPECT_EQ(speed.at(0).at(0).toInt(), 4);
    ASSERT_EQ(cover.size(), 1);
    EXPECT_EQ(cover.at(0).at(0).toInt(), 3);
    ASSERT_EQ(loop.size(), 1);
    EXPECT_EQ(loop.at(0).at(0).toInt(), 2);
    ASSERT_EQ(exercise.size(), 1);
    EXPECT_EQ(exercise.at(0).at(0).toInt(), 5);
    ASSERT_EQ(font.size(), 1);
    // The font size is picked as an integer but leaves the model as a floating-point number.
    EXPECT_EQ(font.at(0).at(0).toDouble(), 20.0);
}

TEST(BottomControlBarModelTest, TheStoredVisibilityIsTakenOnce)
{
    BottomControlBarModel bar;
    QSignalSpy visibility(&bar, &BottomControlBarModel::menuVisibilityChanged);
    bar.setInitialMenuShown(false);
    // The first stored value has been taken, so this second one is ignored.
    bar.setInitialMenuShown(true);
    EXPECT_FALSE(bar.menuShown());
    bar.toggleMenu();
    // Just one signal in all: taking the stored value sends none, and only the user's toggle is
    // reported.
    ASSERT_EQ(visibility.size(), 1);
    EXPECT_TRUE(visibility.at(0).at(0).toBool());
    // The stored value stays spent after a toggle too, so a late one cannot undo what the user
    // chose.
    bar.setInitialMenuShown(false);
    EXPECT_TRUE(bar.menuShown());
}

} // namespace
} // namespace movra::features::sentence
