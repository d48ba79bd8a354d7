/*
 * Builds the bars from QML text in a test window and checks what they draw, where they stand and
 * which signals their taps raise. Parts are found by object name, and state is driven from C++ by
 * writing QML properties. Where geometry or a later update is read, the test first runs the event
 * loop with processPending or runUntil. Taps are gathered in a QML list, so that both their order
 * and their number are checked. The later cases join the selector, pager, actions and navigation
 * in one card, in portrait and in landscape.
 */
#include "tests/features/wordbook/word_learning/presentation/widgets/bars/bars_window.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include <QColor>

#include <functional>

namespace movra::features::wordbook {
namespace {

class WordLearningBarsViewsTest : public test::WordLearningBarsWindow
{
protected:
    // The property is read by name through a QVariant, so a misspelt name gives an invalid colour
    // and no error. The star row passes scoreColor in place of the default.
    QColor colorOf(QQuickItem *item, const char *property = "color")
    {
        return item->property(property).value<QColor>();
    }
    // The label is searched for inside its own tab, because the tabs share the object name
    // tabLabel. The temporary behind qPrintable lives until the whole return expression has ended,
    // so child can still read it.
    QQuickItem *tabLabel(QQuickItem *tabs, int index)
    {
        return child(child(tabs, qPrintable(QStringLiteral("tab%1").arg(index))), "tabLabel");
    }
    // The eye is found even while it is hidden, which lets the tests ask for isVisible() in both
    // states.
    QQuickItem *eyeOver(QQuickItem *tabs, int index)
    {
        return child(child(tabs, qPrintable(QStringLiteral("tab%1").arg(index))), "eyesHidePicture");
    }
};

TEST_F(WordLearningBarsViewsTest, TabsCoverOnlyTheCurrentWordOnTestingStepsAndKeepItsWidth)
{
    // Plain QtObjects with a single property take the place of the step notifiers and the cursor,
    // so the test can move the step and the current tab directly. The first notifier starts on
    // step 1, where the word is shown, and the second on step 0.
    QQuickItem *root = makeBars(R"(
        Item {
            width: 390; height: 120
            property var taps: []
            property QtObject firstSteps: QtObject { property int currentStep: 1 }
            property QtObject secondSteps: QtObject { property int currentStep: 0 }
            property QtObject cursor: QtObject { property int currentIndex: 1 }
            WordLearningWordTabs {
                objectName: "tabs"
                width: parent.width
                labels: ["apple", "banana", "", "cat"]
                controller: parent.cursor
                stepNotifier: parent.firstSteps
                onTabTapped: function(index) { parent.taps = parent.taps.concat([index]) }
            }
        })");
    ASSERT_NE(root, nullptr);
    QQuickItem *tabs = child(root, "tabs");
    // The strip lays its tabs out on the next frame.
    ASSERT_TRUE(test::runUntil([&] { return tabLabel(tabs, 3) && tabLabel(tabs, 1)->width() > 0; }));
    QQuickItem *current = tabLabel(tabs, 1);
    // The width of the visible label is the reference for the hidden states. Hiding may only take
    // the colour's alpha to 0; a label that lost its width would shift the tabs beside it.
    const qreal shownWidth = current->width();
    EXPECT_EQ(colorOf(current), QColor(0xFFF9843A)) << "read: the current word stays visible";
    EXPECT_FALSE(eyeOver(tabs, 1)->isVisible());

    // Practise, spell, write: transparent at the same width, the eye centred over it.
    for (int step : {2, 3, 4}) {
        QObject *steps = root->property("firstSteps").value<QObject *>();
        // Only the notifier is written. The tabs are not touched, so a change in them proves that
        // they listen to it.
        steps->setProperty("currentStep", step);
        test::processPending();
        EXPECT_EQ(colorOf(current).alpha(), 0) << step;
        EXPECT_EQ(current->width(), shownWidth) << step;
        QQuickItem *eye = eyeOver(tabs, 1);
        ASSERT_TRUE(eye->isVisible()) << step;
        EXPECT_NEAR(centreOf(eye).x(), centreOf(current).x(), 1);
        // Tab 2 has an empty label, yet it too must keep a colour that is not transparent and show
        // no eye.
        for (int other : {0, 2, 3}) {
            EXPECT_FALSE(eyeOver(tabs, other)->isVisible()) << other;
            EXPECT_GT(colorOf(tabLabel(tabs, other)).alpha(), 0) << other;
        }
    }
    test::saveScreenshot(window, "word_learning_tabs_hidden");

    // A new notifier object: the tabs follow it and no longer the old one.
    tabs->setProperty("stepNotifier", root->property("secondSteps"));
    // The second notifier stands on step 0, so the swap alone must remove the eye that step 4 of
    // the first one had shown.
    test::processPending();
    EXPECT_FALSE(eyeOver(tabs, 1)->isVisible());
    // Step 3 is a hiding step, so the eye would come back here if the tabs were still bound to the
    // first notifier.
    root->property("firstSteps").value<QObject *>()->setProperty("currentStep", 3);
    test::processPending();
    EXPECT_FALSE(eyeOver(tabs, 1)->isVisible()) << "the old notifier is not heard";
    root->property("secondSteps").value<QObject *>()->setProperty("currentStep", 3);
    test::processPending();
    EXPECT_TRUE(eyeOver(tabs, 1)->isVisible());

    // Another tab becomes current (the page moved the cursor): only it is covered.
    root->property("cursor").value<QObject *>()->setProperty("currentIndex", 3);
    // The second notifier is still on step 3, so tab 3 must be covered as soon as it becomes
    // current.
    test::processPending();
    EXPECT_FALSE(eyeOver(tabs, 1)->isVisible());
    EXPECT_TRUE(eyeOver(tabs, 3)->isVisible());

    // The nameless tab shows nothing and still reports its tap.
    EXPECT_EQ(tabLabel(tabs, 2)->property("text").toString(), QString());
    click(child(tabs, "tab2"));
    EXPECT_EQ(root->property("taps").toList(), QVariantList{2});

    // Without labels the strip gives up its height as well as its visibility, so it takes no room
    // in a column.
    tabs->setProperty("labels", QStringList{});
    test::processPending();
    EXPECT_EQ(tabs->height(), 0);
    EXPECT_FALSE(tabs->isVisible());
}

TEST_F(WordLearningBarsViewsTest, SelectorMarksReachedStepsTakesAnyStepAndIsTheGuideTarget)
{
    QQuickItem *selector = makeBars(R"(
        WordLearningStepSelector {
            property var picks: []
            width: 390
            labels: ["学", "读", "练", "拼", "写"]
            currentIndex: 2
            onStepSelected: function(index) { picks = picks.concat([index]) }
        })");
    ASSERT_NE(selector, nullptr);
    // The last item stands at x 0 until the row has been laid out. Taps are aimed at item
    // positions, so they have to wait for this.
    ASSERT_TRUE(test::runUntil([&] { return child(selector, "stepItem4")->x() > 0; }));
    for (int i = 0; i < 5; ++i) {
        QQuickItem *item = child(selector, qPrintable(QStringLiteral("stepItem%1").arg(i)));
        ASSERT_NE(item, nullptr) << i;
        // With currentIndex 2, items 0 to 2 are reached and have white labels. A right connector
        // is reached only below 2, so item 2 is itself reached while its link to item 3 is not.
        EXPECT_EQ(item->property("reached").toBool(), i <= 2) << i;
        EXPECT_EQ(child(item, "leftConnector")->isVisible(), i > 0) << i;
        EXPECT_EQ(child(item, "rightConnector")->isVisible(), i < 4) << i;
        EXPECT_EQ(child(item, "rightConnector")->property("reached").toBool(), i < 2) << i;
        EXPECT_EQ(colorOf(child(item, "stepLabel")) == QColor(Qt::white), i <= 2) << i;
    }
    // Nothing is locked: the last step and a step behind are chosen alike.
    click(child(selector, "stepItem4"));
    click(child(selector, "stepItem0"));
    EXPECT_EQ(selector->property("picks").toList(), (QVariantList{4, 0}));

    // The class name of a QML item can carry a namespace or a generated suffix around the type's
    // name, so the search below looks for a contained text and not for equality.
    QQuickItem *anchor = nullptr;
    // The lambda calls itself, which needs a named std::function to capture by reference. It walks
    // the visual children depth first and does not stop at a match, so the last anchor found is
    // the one kept.
    std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
        if (QString::fromLatin1(item->metaObject()->className()).contains(QStringLiteral("WordbookGuideAnchor")))
            anchor = item;
        for (QQuickItem *c : item->childItems())
            look(c);
    };
    look(selector);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->property("target").toString(), QStringLiteral("learningSteps"));
    EXPECT_EQ(anchor->width(), selector->width()) << "the whole strip is the target";
}

TEST_F(WordLearningBarsViewsTest, ScoreColoursAndStarsFollowTheBands)
{
    // The colour is asked for through a QML function, so it is the value that QML views receive.
    QQuickItem *probe = makeBars(R"(
        Item {
            function colourOf(score) { return WordLearningScore.wordLearningScoreColor(score) }
        })");
    ASSERT_NE(probe, nullptr);
    const struct
    {
        // The scores sit on both sides of each band edge: 81 is green and 80 orange, 61 is orange
        // and 60 red.
        int score;
        QRgb colour;
    } bands[] = {{100, 0xFF22CC77}, {81, 0xFF22CC77}, {80, 0xFFF9843A}, {61, 0xFFF9843A}, {60, 0xFFEF4148},
                 {0, 0xFFEF4148}};
    for (const auto &band : bands) {
        QVariant colour;
        // An untyped QML function takes and returns QVariant, so the argument and the result must
        // both be declared as QVariant for the call to find it.
        QMetaObject::invokeMethod(probe, "colourOf", Q_RETURN_ARG(QVariant, colour), Q_ARG(QVariant, band.score));
        EXPECT_EQ(colour.value<QColor>(), QColor::fromRgba(band.colour)) << band.score;
    }

    // Stars and score are separate inputs: stars picks the five pictures, and score picks the
    // colour. A score of 70 lies between 61 and 80 and gives orange.
    QQuickItem *row = makeBars(R"(WordLearningStarRow { y: 20; stars: 3.5; score: 70 })");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(test::runUntil([&] { return row->width() > 0; }));
    QStringList kinds;
    for (int i = 0; i < 5; ++i)
        kinds << child(row, qPrintable(QStringLiteral("star%1").arg(i)))->property("kind").toString();
    EXPECT_EQ(kinds, (QStringList{"full", "full", "full", "half", "empty"}));
    EXPECT_EQ(colorOf(row, "scoreColor"), QColor(0xFFF9843A));
    // Five stars have four gaps between them, and the row adds no padding of its own.
    EXPECT_NEAR(row->width(), 5 * row->property("starSize").toReal() + 4 * row->property("spacing").toReal(), 0.5)
        << "as wide as its stars";
    // The fraction falls below one half, so the fourth star turns from half to empty. The kind can
    // be read straight after the write, because the bindings are evaluated while the property
    // changes.
    row->setProperty("stars", 3.49);
    EXPECT_EQ(child(row, "star3")->property("kind").toString(), QStringLiteral("empty"));
    test::saveScreenshot(window, "word_learning_stars");
}

TEST_F(WordLearningBarsViewsTest, BottomActionsShowTheFlagsAndReportTaps)
{
    QQuickItem *actions = makeBars(R"(
        WordLearningBottomActions {
            property var calls: []
            y: 200; width: 390
            isCollected: false; isMastered: true
            onCollectTapped: calls = calls.concat(["collect"])
            onMasterTapped: calls = calls.concat(["master"])
            onDetailTapped: calls = calls.concat(["detail"])
        })");
    ASSERT_NE(actions, nullptr);
    // Before the layout has run the actions have no distinct positions, and a tap could land on
    // the wrong one.
    ASSERT_TRUE(test::runUntil([&] { return child(actions, "detailAction")->x() > child(actions, "masterAction")->x(); }));
    // Only the end of the asset path is compared, so the folder that the pictures are loaded from
    // does not matter.
    auto pictureOf = [&](const char *action) {
        return child(child(actions, action), "actionPicture")->property("asset").toString();
    };
    EXPECT_TRUE(pictureOf("collectAction").endsWith(QStringLiteral("bottom-detail/collect.png")));
    EXPECT_TRUE(pictureOf("masterAction").endsWith(QStringLiteral("bottom-detail/command-select.png")));
    EXPECT_TRUE(pictureOf("detailAction").endsWith(QStringLiteral("bottom-detail/explain.png")));
    click(child(actions, "collectAction"));
    // A tap changes nothing by itself: the picture follows the flag only.
    EXPECT_TRUE(pictureOf("collectAction").endsWith(QStringLiteral("bottom-detail/collect.png")));
    // The flag is written from outside, as the bar's owner would answer the tap above.
    actions->setProperty("isCollected", true);
    EXPECT_TRUE(pictureOf("collectAction").endsWith(QStringLiteral("bottom-detail/collect-select.png")));
    click(child(actions, "masterAction"));
    click(child(actions, "detailAction"));
    EXPECT_EQ(actions->property("calls").toStringList(), (QStringList{"collect", "master", "detail"}));

    // The split line: its discs centred on the strip's two edges.
    QQuickItem *line = child(actions, "wordLearningCardSplitLine");
    ASSERT_TRUE(line->isVisible());
    // All points are mapped to the scene, so that items with different parents can be compared.
    EXPECT_NEAR(centreOf(child(line, "splitDisc0")).x(), line->mapToScene(QPointF(0, 0)).x(), 0.5);
    EXPECT_NEAR(centreOf(child(line, "splitDisc1")).x(), line->mapToScene(QPointF(line->width(), 0)).x(), 0.5);
    EXPECT_NEAR(centreOf(child(line, "splitDisc0")).y(), centreOf(child(line, "splitLine")).y(), 0.5);
    test::saveScreenshot(window, "word_learning_bottom_actions");

    // The same item hides on the resize without being built again. TearDown brings back the
    // portrait size for the next test.
    resizeTo(QSize(1280, 720));
    EXPECT_FALSE(line->isVisible()) << "no split line in tablet landscape";
}

TEST_F(WordLearningBarsViewsTest, NavigationButtonsDoWhatTheirLabelSays)
{
    // With learnMode 1 the steps are walked first. On step 0 the previous button is therefore a
    // word button, disabled because hasPrevious is false, while the next button moves by step.
    QQuickItem *nav = makeBars(R"(
        WordLearningBottomNav {
            property var calls: []
            y: 600; width: 390
            hasPrevious: false; hasNext: true
            learnMode: 1; currentStep: 0
            onPreviousWordTapped: calls = calls.concat(["previousWord"])
            onNextWordTapped: calls = calls.concat(["nextWord"])
            onPreviousStepTapped: calls = calls.concat(["previousStep"])
            onNextStepTapped: calls = calls.concat(["nextStep"])
        })");
    ASSERT_NE(nav, nullptr);
    QQuickItem *previous = child(nav, "previousButton");
    QQuickItem *next = child(nav, "nextButton");
    ASSERT_TRUE(test::runUntil([&] { return next->x() > previous->x() + previous->width(); }));
    auto labelOf = [&](QQuickItem *button) { return child(button, "navLabel")->property("text").toString(); };
    EXPECT_EQ(labelOf(previous), QStringLiteral("上一词"));
    EXPECT_EQ(labelOf(next), QStringLiteral("下一步"));
    click(previous); // disabled: nothing
    click(next);
    // On step 4 the roles are exchanged: previous goes back a step, and next becomes the word
    // button that hasNext enables.
    nav->setProperty("currentStep", 4);
    EXPECT_EQ(labelOf(previous), QStringLiteral("上一步"));
    EXPECT_EQ(labelOf(next), QStringLiteral("下一词"));
    click(previous);
    click(next);
    // The same button now reports previousWord, although hasPrevious is still false: past step 0
    // that flag does not disable it.
    nav->setProperty("hasPreviousStepAction", false);
    click(previous);
    // Five clicks give four entries, because the first fell on the disabled button.
    EXPECT_EQ(nav->property("calls").toStringList(), (QStringList{"nextStep", "previousStep", "nextWord", "previousWord"}));
    EXPECT_NEAR(previous->width(), nav->width() * 0.35, 0.5);
    test::saveScreenshot(window, "word_learning_bottom_nav");
}

class WordLearningStepCardTest : public WordLearningBarsViewsTest
{
protected:
    // The flag is written into the text as the start value of a QML property, so a test can still
    // change it later and the bottomNav binding then swaps the navigation for null. The navigation
    // is declared beside the card and handed over by id, which is why tests look it up from the
    // root and not from the card.
    QQuickItem *makeCard(bool withNav)
    {
        // A cacheBuffer of five widths keeps the pages outside the view created, so that they can
        // be looked up by index. Math.max keeps the value from going below zero, which ListView
        // does not accept.
        return makeBars(QByteArray(R"(
            Item {
                id: root
                anchors.fill: parent
                property bool withNav: )") + (withNav ? "true" : "false") + R"(
                WordLearningStepCard {
                    objectName: "card"
                    anchors.fill: parent
                    sideMarginPercent: 4
                    header: WordLearningStepSelector { labels: ["学", "读", "练", "拼", "写"] }
                    pager: ListView {
                        objectName: "pager"
                        orientation: ListView.Horizontal
                        snapMode: ListView.SnapOneItem
                        cacheBuffer: Math.max(0, width * 5)
                        model: 5
                        delegate: Item { width: ListView.view.width; height: ListView.view.height }
                    }
                    bottomActions: WordLearningBottomActions {}
                    bottomNav: root.withNav ? nav : null
                }
                WordLearningBottomNav { id: nav; hasNext: true }
            })");
    }
};

TEST_F(WordLearningStepCardTest, PortraitHoldsTheStepsOnOneCardWithTheNavigationUnderIt)
{
    QQuickItem *root = makeCard(true);
    ASSERT_NE(root, nullptr);
    QQuickItem *card = child(root, "card");
    QQuickItem *box = child(card, "wordCardBox");
    QQuickItem *pager = child(card, "pager");
    QQuickItem *nav = child(root, "wordLearningBottomNav");
    ASSERT_TRUE(child(card, "cardDecoration")->isVisible());
    // The column lays the card and the navigation out on the next frame.
    ASSERT_TRUE(test::runUntil([&] { return nav->mapToScene(QPointF(0, nav->height())).y() > card->height() - 1; }));
    // The side margin of 4 percent applies on both sides: x is 390 * 0.04 = 15.6, and the width is
    // 390 * 0.92 = 358.8.
    EXPECT_NEAR(box->mapToScene(QPointF(0, 0)).x(), 390 * 0.04, 0.5);
    EXPECT_NEAR(box->width(), 390 * 0.92, 0.5);
    // Both rectangles are in scene coordinates, so contains holds however deep the pager is nested
    // in the box.
    const QRectF boxRect(box->mapToScene(QPointF(0, 0)), box->size());
    EXPECT_TRUE(boxRect.contains(QRectF(pager->mapToScene(QPointF(0, 0)), pager->size())));
    EXPECT_NEAR(nav->mapToScene(QPointF(0, 0)).y(), boxRect.bottom(), 0.5) << "the navigation stands under the card";
    EXPECT_NEAR(nav->mapToScene(QPointF(0, nav->height())).y(), card->height(), 0.5);

    // A word switch hides the pages only.
    card->setProperty("hidePages", true);
    test::processPending();
    EXPECT_FALSE(pager->isVisible());
    for (const char *shown : {"wordLearningStepSelector", "wordLearningBottomActions"})
        EXPECT_TRUE(child(card, shown)->isVisible()) << shown;
    EXPECT_TRUE(nav->isVisible());
    card->setProperty("hidePages", false);
    test::processPending();
    EXPECT_TRUE(pager->isVisible());
    test::saveScreenshot(window, "word_learning_card_portrait");
}

TEST_F(WordLearningStepCardTest, LandscapeDecoratesAllButTheLearnPageAndSharesOneBar)
{
    // The size is set before the card is made, so the card starts out in landscape.
    resizeTo(QSize(1280, 720));
    QQuickItem *root = makeCard(true);
    ASSERT_NE(root, nullptr);
    QQuickItem *card = child(root, "card");
    QQuickItem *pager = child(card, "pager");
    EXPECT_FALSE(child(card, "cardDecoration")->isVisible());
    EXPECT_EQ(child(card, "pageDecoration0"), nullptr) << "the learn page draws its own cards";
    ASSERT_NE(child(card, "pageDecoration4"), nullptr);
    // Each decoration lies under its page, also after the pager moved.
    auto pageItem = [&](int index) {
        // The page stays null when the list has not created it yet.
        QQuickItem *page = nullptr;
        QMetaObject::invokeMethod(pager, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, index));
        return page;
    };
    // A missing page or decoration counts as not yet in place, so runUntil tries again and no null
    // item is read.
    auto underItsPage = [&](int index) {
        QQuickItem *page = pageItem(index);
        QQuickItem *decoration = child(card, qPrintable(QStringLiteral("pageDecoration%1").arg(index)));
        return page && decoration
               && qAbs(page->mapToScene(QPointF(0, 0)).x() - decoration->mapToScene(QPointF(0, 0)).x()) < 0.5;
    };
    EXPECT_TRUE(test::runUntil([&] { return underItsPage(1); }));
    for (int shown : {2, 0}) {
        // The pager goes to page 2 and then back to page 0, so the decorations are checked after a
        // move each way. The last argument, 0, is ListView.Beginning, which puts the page at the
        // left edge.
        QMetaObject::invokeMethod(pager, "positionViewAtIndex", Q_ARG(int, shown), Q_ARG(int, 0));
        EXPECT_TRUE(test::runUntil([&] { return underItsPage(1) && underItsPage(2); })) << shown;
    }

    QQuickItem *actions = child(card, "wordLearningBottomActions");
    QQuickItem *nav = child(root, "wordLearningBottomNav");
    QQuickItem *bar = child(card, "landscapeBottomBar");
    ASSERT_TRUE(test::runUntil([&] { return nav->mapToScene(QPointF(0, 0)).x() > actions->mapToScene(QPointF(0, 0)).x(); }));
    // The bar is shared three to seven: of a width of 1000 the actions would take 300 and the
    // navigation 700, starting where the actions end.
    EXPECT_NEAR(actions->width(), bar->width() * 0.3, 0.5);
    EXPECT_NEAR(nav->width(), bar->width() * 0.7, 0.5);
    EXPECT_NEAR(nav->mapToScene(QPointF(0, 0)).x(), actions->mapToScene(QPointF(actions->width(), 0)).x(), 0.5);
    test::saveScreenshot(window, "word_learning_card_landscape");

    // Clearing the flag makes bottomNav null, and the existing actions must grow from 30 percent
    // to the full bar.
    root->setProperty("withNav", false);
    test::processPending();
    EXPECT_NEAR(actions->width(), bar->width(), 0.5) << "without navigation the actions take the bar";
}

} // namespace
} // namespace movra::features::wordbook
