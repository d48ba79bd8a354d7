/*
 * Pins down the rules that decide what the read step shows: which results are visible, when phones
 * appear as bubbles, how high a score bar is and which scores pass. They are plain functions of
 * their arguments, so no window is needed. The last test also goes through the QML wrapper, which
 * takes QVariant scores and gives the result mode as a string.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_read_rules.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

TEST(WordLearningReadRulesTest, ResultsHideWhileRecordingAndShowTheScoreAloneWhileEvaluating)
{
    EXPECT_EQ(wordLearningReadResults(true, false), WordLearningReadResults::none);
    // Recording wins over evaluating when both are set.
    EXPECT_EQ(wordLearningReadResults(true, true), WordLearningReadResults::none);
    EXPECT_EQ(wordLearningReadResults(false, true), WordLearningReadResults::scoreOnly);
    EXPECT_EQ(wordLearningReadResults(false, false), WordLearningReadResults::scoreAndResults);
}

TEST(WordLearningReadRulesTest, PhonesShowAsBubblesUpToEightOnPhonesAndTenElsewhere)
{
    // The rows sit on both sides of each limit: 8 and 9 for a phone, 10 and 11 for other layouts.
    // Zero phones never give bubbles.
    const struct
    {
        int phones;
        bool phoneBubbles;
        bool otherBubbles;
    } cases[] = {
        {0, false, false}, {1, true, true}, {8, true, true}, {9, false, true}, {10, false, true}, {11, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(wordLearningReadShowsPhones(c.phones, true), c.phoneBubbles) << c.phones << " phones, phone";
        EXPECT_EQ(wordLearningReadShowsPhones(c.phones, false), c.otherBubbles) << c.phones << " phones, tablet";
    }
}

TEST(WordLearningReadRulesTest, BarHeightsGrowWithTheScoreByLayout)
{
    // The phone rows fit 20 + score / 4, so 80 gives 40 and no score leaves the base of 20. The
    // portrait rows fit 40 + 0.4 * score, so 80 gives 72. In landscape, compact halves the height
    // for 100 from 80 to 40.
    const struct
    {
        const char *name;
        std::optional<qint64> score;
        bool phone;
        bool landscape;
        bool compact;
        double rpx;
    } cases[] = {
        {"phone", 80, true, false, true, 40},
        {"phone, no score", std::nullopt, true, false, true, 20},
        {"tablet portrait", 80, false, false, true, 72},
        {"tablet portrait, no score", std::nullopt, false, false, true, 40},
        {"tablet landscape, compact", 100, false, true, true, 40},
        {"tablet landscape, not compact", 100, false, true, false, 80},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(wordLearningReadBarHeightRpx(c.score, c.phone, c.landscape, c.compact), c.rpx) << c.name;
}

TEST(WordLearningReadRulesTest, SixtyPassesAndFiftyNineFails)
{
    EXPECT_TRUE(wordLearningReadPasses(60));
    EXPECT_TRUE(wordLearningReadPasses(100));
    EXPECT_FALSE(wordLearningReadPasses(59));
    EXPECT_FALSE(wordLearningReadPasses(0));
    // QML's view treats an absent score as 0.
    const WordLearningReadRulesQml rules;
    EXPECT_FALSE(rules.passes(QVariant()));
    EXPECT_TRUE(rules.passes(QVariant(60)));
    // An invalid QVariant must give the same 20 as the absent score in the phone row of the height
    // table.
    EXPECT_DOUBLE_EQ(rules.barHeightRpx(QVariant(), true, false, true), 20);
    EXPECT_EQ(rules.results(false, true), QStringLiteral("score"));
}

} // namespace
} // namespace movra::features::wordbook
