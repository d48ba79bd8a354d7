/*
 * Builds bars, drawers, cards and buttons from small pieces of QML in a test window and checks
 * them from outside. Properties are set as an owner would set them, items are clicked, and texts,
 * pictures, colours and sizes are read back. Handlers in the snippets count calls or append them
 * to a list on the root item, so a test can read what was reported and in which order. Parts that
 * may appear later than their view are waited for before they are used.
 */
#include "tests/features/wordbook/word_kit/presentation/widgets/word_text/kit_window.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include <QColor>

namespace movra::features::wordbook {
namespace {

class BarsViewsTest : public test::KitWindow
{
protected:
    // Read through the property system, since the test sees the button as a plain QQuickItem. A
    // missing property gives an empty string, which then fails the endsWith checks.
    QString assetOf(QQuickItem *button) { return button->property("asset").toString(); }
};

TEST_F(BarsViewsTest, SubsectionTabsStartClampedAndFollowTheOwner)
{
    QQuickItem *bar = makeKitView(R"(
        SubsectionTabsBar {
            property var taps: []
            y: 40; barHeight: 36; horizontalMargin: 20
            labels: ["单元", "课文", "词汇"]; selectedIndex: 5
            onChanged: function(index) { taps = taps.concat([index]) }
        })");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->property("currentIndex").toInt(), 2) << "5 of three starts on the third";
    // Kept as a base, because the number itself does not matter: the later checks expect it
    // unchanged at first and then one higher.
    const int firstGeneration = bar->property("controllerGeneration").toInt();

    // A tap moves the selection and reports it; the owner does not adopt it.
    QQuickItem *firstTab = find(bar, QStringLiteral("tab0"));
    ASSERT_NE(firstTab, nullptr);
    // The tab has no width until layout has run, and a click needs an area to land in.
    ASSERT_TRUE(test::runUntil([&] { return firstTab->width() > 0; }));
    click(firstTab);
    // The bar moves to 0 on its own while the owner's selectedIndex is still 5, so the two
    // disagree until the labels are set again.
    EXPECT_EQ(bar->property("taps").toList(), QVariantList{0});
    EXPECT_EQ(bar->property("currentIndex").toInt(), 0);
    // The owner's next rebuild (labels handed in again) restores its index.
    bar->setProperty("labels", QStringList{"单元", "课文", "词汇"});
    EXPECT_EQ(bar->property("currentIndex").toInt(), 2);
    EXPECT_EQ(bar->property("controllerGeneration").toInt(), firstGeneration) << "same count keeps the controller";

    // Three labels to two with the index still 2: a new controller on the second.
    bar->setProperty("labels", QStringList{"单元", "课文"});
    // selectedIndex is still 5 and is clamped anew against the two labels, which gives 1. The
    // changed count is what brings a new controller.
    EXPECT_EQ(bar->property("controllerGeneration").toInt(), firstGeneration + 1);
    EXPECT_EQ(bar->property("currentIndex").toInt(), 1);
    test::saveScreenshot(window, "subsection_tabs");

    // An index below the range takes the first tab. Once there are no labels there is no tab to
    // take, so the bar hides itself and currentIndex reads -1.
    bar->setProperty("selectedIndex", -1);
    EXPECT_EQ(bar->property("currentIndex").toInt(), 0);
    bar->setProperty("labels", QStringList{});
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->property("currentIndex").toInt(), -1);

    // A second bar, because the one above got its low index through a change; here -1 is there
    // from the start.
    QQuickItem *startingLow = makeKitView(R"(
        SubsectionTabsBar { labels: ["a", "b", "c"]; selectedIndex: -1 })");
    ASSERT_NE(startingLow, nullptr);
    EXPECT_EQ(startingLow->property("currentIndex").toInt(), 0) << "-1 starts on the first";
}

TEST_F(BarsViewsTest, CheckBarReadsTheCountAndConfirmsWithNothingSelected)
{
    QQuickItem *bar = makeKitView(R"(
        WordBottomCheckBar {
            property int confirms: 0
            property int checks: 0
            y: 600; width: 390
            selectedCount: 0
            onConfirm: confirms++
            onCheckAll: checks++
        })");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(find(bar, QStringLiteral("selectedCountText"))->property("text").toString(), QStringLiteral("已选 0 词"));
    // Confirming is not blocked with 0 selected, so the owner has to deal with an empty selection
    // itself.
    click(find(bar, QStringLiteral("checkConfirmButton")));
    EXPECT_EQ(bar->property("confirms").toInt(), 1);
    click(find(bar, QStringLiteral("checkAllControl")));
    EXPECT_EQ(bar->property("checks").toInt(), 1);
    // Changing the count afterwards must refresh the text, which shows that it follows the
    // property and is not read just once.
    bar->setProperty("selectedCount", 12);
    EXPECT_EQ(find(bar, QStringLiteral("selectedCountText"))->property("text").toString(), QStringLiteral("已选 12 词"));
    test::saveScreenshot(window, "check_bar");
}

TEST_F(BarsViewsTest, PlayBarIconsByFlagAndOnlyTheEndsWithoutTransport)
{
    QQuickItem *bar = makeKitView(R"(
        PlayBottomBar {
            property var calls: []
            y: 600; width: 390
            isPlaying: true; wordsVisible: true
            onOpenList: calls = calls.concat(["list"])
            onPlay: calls = calls.concat(["play"])
            onStop: calls = calls.concat(["stop"])
            onHideWords: calls = calls.concat(["hide"])
            onShowWords: calls = calls.concat(["show"])
        })");
    ASSERT_NE(bar, nullptr);
    QQuickItem *toggle = find(bar, QStringLiteral("playToggleButton"));
    QQuickItem *words = find(bar, QStringLiteral("playWordsButton"));
    // The flags pick both the picture and the signal: when both are true the clicks give stop and
    // hide, when both are false play and show. The test flips them between the clicks, as an owner
    // reacting to the signals would.
    EXPECT_TRUE(assetOf(toggle).endsWith(QStringLiteral("walkman/7.png")));
    EXPECT_TRUE(assetOf(words).endsWith(QStringLiteral("walkman/5.png")));
    click(toggle);
    click(words);
    bar->setProperty("isPlaying", false);
    bar->setProperty("wordsVisible", false);
    EXPECT_TRUE(assetOf(toggle).endsWith(QStringLiteral("walkman/3.png")));
    EXPECT_TRUE(assetOf(words).endsWith(QStringLiteral("walkman/6.png")));
    click(toggle);
    click(words);
    EXPECT_EQ(bar->property("calls").toStringList(), (QStringList{"stop", "hide", "play", "show"}));

    // Without the transport the three middle buttons go, and the list and words buttons are left
    // at the two ends. Pending work is run before the positions are read, so they reflect the new
    // layout.
    bar->setProperty("showTransport", false);
    test::processPending();
    for (const char *hidden : {"playPreviousButton", "playToggleButton", "playNextButton"})
        EXPECT_FALSE(find(bar, QString::fromLatin1(hidden))->isVisible()) << hidden;
    QQuickItem *list = find(bar, QStringLiteral("playListButton"));
    // Scene coordinates make both edges comparable with the bar's width of 390: 6 % in from each
    // side puts them at 23.4 and 366.6.
    const QPointF listLeft = list->mapToScene(QPointF(0, 0));
    const QPointF wordsRight = words->mapToScene(QPointF(words->width(), 0));
    EXPECT_NEAR(listLeft.x(), 390 * 0.06, 1);
    EXPECT_NEAR(wordsRight.x(), 390 * 0.94, 1);
}

TEST_F(BarsViewsTest, SideListReportsTheIndexThenClosesWithIt)
{
    QQuickItem *drawer = makeKitView(R"(
        PlayWordsDrawer {
            property var calls: []
            height: 500
            items: [{ name: "apple", id: 1 }, { name: "pear", id: 2 }, { id: 3 }]
            selectedIndex: 0
            onSelected: function(index) { calls = calls.concat(["selected " + index]) }
            closeRoute: function(result) { calls = calls.concat(["closed " + result]) }
        })");
    ASSERT_NE(drawer, nullptr);
    // 45 % of 390 is 175.5. The plain drawer at the end of this test takes 60 % instead, which is
    // 234.
    EXPECT_NEAR(drawer->width(), 390 * 0.45, 0.5);
    // Rows can appear later than the drawer itself, and find gives null until they do.
    ASSERT_TRUE(test::runUntil([&] { return find(drawer, QStringLiteral("leftListRow1")) != nullptr; }));
    EXPECT_EQ(find(drawer, QStringLiteral("leftListTitle"))->property("text").toString(), QStringLiteral("播放列表"));
    // The search starts at a single row, because the names of the icon and the label repeat from
    // row to row.
    EXPECT_TRUE(find(find(drawer, QStringLiteral("leftListRow0")), QStringLiteral("leftListPlayIcon"))->isVisible());
    EXPECT_FALSE(find(find(drawer, QStringLiteral("leftListRow1")), QStringLiteral("leftListPlayIcon"))->isVisible());
    EXPECT_EQ(find(find(drawer, QStringLiteral("leftListRow2")), QStringLiteral("leftListLabel"))->property("text"),
              QString()) << "a missing name shows empty";
    click(find(drawer, QStringLiteral("leftListRow1")));
    // The order counts: the choice is reported before the route is closed, and the close result
    // carries the same index.
    EXPECT_EQ(drawer->property("calls").toStringList(), (QStringList{"selected 1", "closed 1"}));

    // Out of the list: no row selected; an empty list shows only the header.
    drawer->setProperty("selectedIndex", 9);
    test::processPending();
    // Index 9 lies outside the three items and selects none of them; unlike the tabs, the drawer
    // does not clamp to the last one.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(find(drawer, QStringLiteral("leftListRow%1").arg(i))->property("isSelected").toBool()) << i;
    drawer->setProperty("items", QVariantList{});
    test::processPending();
    EXPECT_EQ(find(drawer, QStringLiteral("leftListRow0")), nullptr);
    EXPECT_TRUE(find(drawer, QStringLiteral("leftListHeader"))->isVisible());

    // Plain strings serve as items here in place of objects with a name, and the play icon stays
    // hidden even on the selected row.
    QQuickItem *units = makeKitView(R"(
        LeftListDrawer { height: 500; items: ["Unit 1", "Unit 2"]; selectedIndex: 1 })");
    ASSERT_NE(units, nullptr);
    EXPECT_NEAR(units->width(), 390 * 0.6, 0.5);
    EXPECT_EQ(find(units, QStringLiteral("leftListTitle"))->property("text").toString(), QStringLiteral("单元列表"));
    ASSERT_TRUE(test::runUntil([&] { return find(units, QStringLiteral("leftListRow1")) != nullptr; }));
    EXPECT_FALSE(find(find(units, QStringLiteral("leftListRow1")), QStringLiteral("leftListPlayIcon"))->isVisible());
}

TEST_F(BarsViewsTest, ChoiceCardStatesAndTheAnswerLock)
{
    QQuickItem *card = makeKitView(R"(
        ChoiceOptionCard {
            property int taps: 0
            y: 100; width: 390
            text: "苹果"; lockAfterAnswer: true; colorTextByState: true
            onTap: taps++
        })");
    ASSERT_NE(card, nullptr);
    const struct
    {
        int state;
        // True for the two answered looks, states 1 and 2. State 5 falls back to neutral and so
        // shows no mark.
        bool mark;
        QColor text;
        int tapsAfter;
    } cases[] = {
        {0, false, QColor(0xFF262626), 1},
        {2, true, QColor(0xFFEF4148), 1},
        {1, true, QColor(0xFF0BD098), 1},
        {5, false, QColor(0xFF262626), 1},  // shown neutral, still locked
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        card->setProperty("state", c.state);
        // The card is shared by all the cases, so its count has to be cleared or the taps would
        // add up.
        card->setProperty("taps", 0);
        test::processPending();
        EXPECT_EQ(find(card, QStringLiteral("choiceCardMark"))->isVisible(), c.mark);
        EXPECT_EQ(find(card, QStringLiteral("choiceCardText"))->property("color").value<QColor>(), c.text);
        click(card);
        // With lockAfterAnswer on, a tap gets through at state 0 alone. State 5 shows that the
        // lock goes by the number and not by the neutral look.
        EXPECT_EQ(card->property("taps").toInt(), c.state == 0 ? 1 : 0);
    }
    // With the lock off, the same state 2 that swallowed a tap above now reports it.
    card->setProperty("lockAfterAnswer", false);
    card->setProperty("state", 2);
    card->setProperty("taps", 0);
    click(card);
    EXPECT_EQ(card->property("taps").toInt(), 1) << "unlocked cards report taps after an answer";
}

TEST_F(BarsViewsTest, ButtonsWithoutAnActionTakeNoTaps)
{
    QQuickItem *submit = makeKitView(R"(
        WordbookNavSubmitButton { property int taps: 0; x: 20; y: 20; label: "提交" })");
    ASSERT_NE(submit, nullptr);
    const QColor enabledColor = submit->property("color").value<QColor>();
    EXPECT_EQ(enabledColor, QColor(0xFFF9843A)) << "no action and no disabled colour looks enabled";
    // This click must count for nothing: the total read further down is 1 and belongs to the click
    // made once an action is set.
    click(submit);
    submit->setProperty("disabledColor", QColor(0xFFFFA24E));
    EXPECT_EQ(submit->property("color").value<QColor>(), QColor(0xFFFFA24E));
    // The action has to be a JavaScript function, so a small object is compiled whose fn raises
    // taps on the target it was given. The holder owns that object until the test ends, which
    // keeps fn's surroundings alive while the button can still call it.
    QQmlComponent action(&engine);
    action.setData("import QtQml\nQtObject { property var fn: function() { target.taps++ }; property var target }",
                   QUrl());
    std::unique_ptr<QObject> holder(action.createWithInitialProperties({{"target", QVariant::fromValue(submit)}}));
    ASSERT_NE(holder, nullptr);
    // An action wins over disabledColor: the enabled colour returns although disabledColor is
    // still set.
    submit->setProperty("action", holder->property("fn"));
    EXPECT_EQ(submit->property("color").value<QColor>(), QColor(0xFFF9843A));
    click(submit);
    EXPECT_EQ(submit->property("taps").toInt(), 1);

    // The move buttons' flag picks only the picture.
    QQuickItem *up = makeKitView(R"(
        MoveUpIconButton {
            property int taps: 0
            x: 200; y: 20; moveEnabled: false
            action: function() { taps++ }
        })");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(assetOf(up).endsWith(QStringLiteral("oneTop.png")));
    // moveEnabled is false and the click still runs the action, so refusing a pointless move is up
    // to whoever supplies the action.
    click(up);
    EXPECT_EQ(up->property("taps").toInt(), 1);
    up->setProperty("moveEnabled", true);
    EXPECT_TRUE(assetOf(up).endsWith(QStringLiteral("nextTop.png")));
}

TEST_F(BarsViewsTest, OperateBarSplitsThirtyFiveToSixtyTwoAndHidesTheWritingItem)
{
    QQuickItem *bar = makeKitView(R"(
        WordBookBottomOperateBar {
            property var calls: []
            y: 600; width: 390
            onUnitTraining: calls = calls.concat(["training"])
            onQuick: calls = calls.concat(["quick"])
            onMain: calls = calls.concat(["main"])
        })");
    ASSERT_NE(bar, nullptr);
    // Waiting for the first item gives the next check its meaning: the second is absent because of
    // the flag, not because nothing has been built yet.
    ASSERT_TRUE(test::runUntil([&] { return find(bar, QStringLiteral("studyAction0")) != nullptr; }));
    EXPECT_EQ(find(bar, QStringLiteral("studyAction1")), nullptr) << "no writing item";
    QQuickItem *left = find(bar, QStringLiteral("operateLeft"));
    QQuickItem *right = find(bar, QStringLiteral("operateRight"));
    // The shares are 35 and 62 out of 97, so 390 splits into about 140.7 and 249.3. The check on
    // the sum rules out a gap between the parts.
    EXPECT_NEAR(left->width() / right->width(), 35.0 / 62.0, 1e-6);
    EXPECT_NEAR(left->width() + right->width(), 390, 0.5);
    EXPECT_EQ(find(bar, QStringLiteral("studyFirstButton"))->findChild<QObject *>(QStringLiteral("studyButtonLabel"))
                  ->property("text").toString(),
              QStringLiteral("快速刷词"));
    click(find(bar, QStringLiteral("studyAction0")));
    click(find(bar, QStringLiteral("studyFirstButton")));
    click(find(bar, QStringLiteral("studySecondButton")));
    EXPECT_EQ(bar->property("calls").toStringList(), (QStringList{"training", "quick", "main"}));
    // The flag is turned on while the bar is already shown, so the writing item is added to the
    // built row and has to be waited for like the first.
    bar->setProperty("showWordWriting", true);
    ASSERT_TRUE(test::runUntil([&] { return find(bar, QStringLiteral("studyAction1")) != nullptr; }));
    EXPECT_EQ(find(find(bar, QStringLiteral("studyAction1")), QStringLiteral("actionLabel"))->property("text").toString(),
              QStringLiteral("串词成文"));
    test::saveScreenshot(window, "operate_bar");
}

TEST_F(BarsViewsTest, TopSectionTitleAndAnEmptyFilterPart)
{
    QQuickItem *section = makeKitView(R"(
        WordBookTopOperateSection { width: 390; wordCount: 36; coverIndex: 1 })");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->property("title").toString(), QStringLiteral("单词数：36"));
    QQuickItem *filter = find(section, QStringLiteral("operateFilter"));
    ASSERT_NE(filter, nullptr);
    // No filter content was given, so no loader in this part may be active; an active one would
    // create an item.
    for (QQuickItem *loader : filter->childItems())
        EXPECT_FALSE(loader->property("active").toBool());
}

} // namespace
} // namespace movra::features::wordbook
