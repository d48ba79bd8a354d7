/*
 * Checks when and where a sentence list scrolls as the current sentence changes. SentenceListRules
 * is tested on plain numbers: target picks the card to show, atBottom tells whether the last card
 * is fully in view, and follow decides whether a change of index scrolls at all. The QML
 * SentenceList is then taken through a run of index changes, each starting from the index and
 * scroll position the one before it left.
 */
#include "sentence_views_fixture.h"

#include "shared/widgets/sentences/sentence_list_rules.h"

namespace movra::shared {
namespace {

TEST(SentenceListRulesTest, TargetAndBottomRules)
{
    // With -1 the target is the card before the current one: 5 gives 4, 0 stays at 0, and 12 gives
    // 11, held to the last index 9. A negative index or an empty list has no target.
    EXPECT_EQ(SentenceListRules::target(5, -1, 10), 4);
    EXPECT_EQ(SentenceListRules::target(0, -1, 10), 0);
    EXPECT_EQ(SentenceListRules::target(12, -1, 10), 9);
    EXPECT_EQ(SentenceListRules::target(-1, -1, 10), std::nullopt);
    EXPECT_EQ(SentenceListRules::target(3, -1, 0), std::nullopt);

    struct Case
    {
        const char *name;
        double viewport;
        int count;
        // The last card's bottom edge as a share of the viewport height. With an inset of 20, 0.95
        // * 400 + 20 = 400 still fits, while 0.96 gives 404.
        std::optional<double> trailing;
        double bottomInset;
        bool atBottom;
    };
    const std::vector<Case> cases{
        {"last card ends at the viewport's bottom", 400, 20, 1.0, 0, true},
        {"within the tolerance", 400, 20, 1.0009, 0, true},
        {"last card cut off", 400, 20, 1.01, 0, false},
        {"bottom inset counts", 400, 20, 0.96, 20, false},
        {"bottom inset fits", 400, 20, 0.95, 20, true},
        {"last card not laid out", 400, 20, std::nullopt, 0, false},
        {"last card above the viewport", 400, 20, 0.0, 0, false},
        {"no viewport measured yet", 0, 20, 0.5, 0, false},
        {"no items", 400, 0, 0.5, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SentenceListRules::atBottom(c.viewport, c.count, c.trailing, c.bottomInset), c.atBottom) << c.name;

    // A step forward with the end in view needs no scroll. A step back from 6 to 5 scrolls even
    // there, to card 4.
    EXPECT_EQ(SentenceListRules::follow(5, 6, -1, 20, true), std::nullopt);
    EXPECT_EQ(SentenceListRules::follow(6, 5, -1, 20, true), 4);
    EXPECT_EQ(SentenceListRules::follow(5, 6, -1, 20, false), 5);
}

class SentenceListTest : public test::WidgetWindow
{
protected:
    QQuickItem *makeList(int currentIndex)
    {
        // 20 cards of 100 in a viewport of 400 make 1600 the largest contentY.
        return makeFromText(QByteArray(
            "SentenceList { objectName: 'list'; width: 300; height: 400; itemCount: 20; currentIndex: ")
            + QByteArray::number(currentIndex)
            + "; itemBuilder: Component { Rectangle { width: 300; height: 100; objectName: 'card' + index } } }");
    }
    void settle(QQuickItem *list)
    {
        QObject *scroll = list->findChild<QObject *>(QStringLiteral("sentenceListScroll"));
        ASSERT_NE(scroll, nullptr);
        // A scroll takes time, so contentY is final only once `running` is false.
        EXPECT_TRUE(test::runUntil([&] { return !scroll->property("running").toBool(); }));
    }
    static double contentY(QQuickItem *list) { return list->property("contentY").toDouble(); }
};

TEST_F(SentenceListTest, FollowsTheCurrentSentence)
{
    std::unique_ptr<QQuickItem> list(makeList(8));
    test::processPending();
    EXPECT_DOUBLE_EQ(contentY(list.get()), 0) << "the first build does not scroll";

    list->setProperty("contentY", 1600); // the end in view
    test::processPending();
    // Leaving 5 as the previous index makes the first step below a move forward.
    list->setProperty("currentIndex", 5);
    settle(list.get());

    struct Step
    {
        const char *name;
        int to;
        double contentY;
    };
    // Card n starts at n * 100 and lands 1 % of 400, that is 4, below the top: card 4 gives 396
    // and card 5 gives 496. Card 0 would give -4, held to 0. The order matters: the step back to 5
    // leaves the end, which the next step needs.
    const std::vector<Step> steps{
        {"5 to 6 with the last card in view: no scroll", 6, 1600},
        {"6 back to 5: card 4 at 1 % of the viewport", 5, 400 - 4},
        {"5 to 6 away from the end: card 5 at 1 %", 6, 500 - 4},
        {"to sentence 0: clamped to card 0", 0, 0},
        {"a negative index scrolls nowhere", -1, 0},
    };
    // Start the table at the bottom again after the setup's own move.
    list->setProperty("contentY", 1600);
    test::processPending();
    for (const Step &step : steps) {
        list->setProperty("currentIndex", step.to);
        settle(list.get());
        EXPECT_NEAR(contentY(list.get()), step.contentY, 0.5) << step.name;
    }
}

} // namespace
} // namespace movra::shared
