// The rules of the read-after views and the follow-reading page: the record
// bar's states and taps, level colours, stars, the progress value, the
// cover cycle, the sentence key and the word a tap highlights.

#include "features/sentence/presentation/follow_reading_rules.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

// Checks the follow-reading rules as plain functions of their input, with no window, player or
// repository. Most tests walk a table whose rows name the input and the expected result, and the
// row's name or value is printed on failure. The tests share no state, so they can run in any
// order.
TEST(FollowReadingRulesTest, TheRecordBarsStateLabelAndTaps)
{
    // The rows fix the order in which the flags win: recording, then preparing, then evaluating.
    // With recording and evaluating both set the bar is in the recording state, so its button
    // still stops the recording.
    const struct
    {
        const char *name;
        bool recording, preparing, evaluating;
        FollowRecordState state;
        const char *label;
        // Which of the three buttons react: the standard voice, the own recording and the record
        // button. While preparing, only the own recording does; while evaluating, only the record
        // button is off.
        bool standard, own, record;
    } cases[] = {
        {"idle", false, false, false, FollowRecordState::idle, "点击录音", true, true, true},
        {"recording", true, false, false, FollowRecordState::recording, "点击停止", false, false, true},
        {"preparing", false, true, false, FollowRecordState::preparing, "准备中", false, true, false},
        {"evaluating", false, false, true, FollowRecordState::identifying, "点击录音", true, true, false},
        {"recording wins over evaluating", true, false, true, FollowRecordState::recording, "点击停止", false, false,
         true},
        {"preparing wins over evaluating", false, true, true, FollowRecordState::preparing, "准备中", false, true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are passed by position, so their order here must match the order of the fields
        // in FollowRecordBarRules.
        const FollowRecordBarRules bar{c.recording, c.preparing, c.evaluating};
        EXPECT_EQ(bar.recordState(), c.state);
        EXPECT_EQ(bar.recordLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(bar.standardTaps(), c.standard);
        EXPECT_EQ(bar.ownRecordingTaps(), c.own);
        EXPECT_EQ(bar.recordTaps(), c.record);
    }
}

TEST(FollowReadingRulesTest, LevelColoursAndScoreTexts)
{
    // Each limit belongs to the lower band: 81 is green but 80 is orange, 61 is orange but 60 is
    // red. A score of -1 is red as well.
    const struct
    {
        qint64 value;
        const char *role;
    } cases[] = {{100, "correctGreen"}, {81, "correctGreen"}, {80, "brandOrange"}, {61, "brandOrange"},
                 {60, "wrongRed"},      {0, "wrongRed"},      {-1, "wrongRed"}};
    for (const auto &c : cases)
        EXPECT_EQ(followLevelColorRole(c.value), QString::fromLatin1(c.role)) << c.value;
    EXPECT_EQ(followScoreText(85), QStringLiteral("85分"));
    EXPECT_EQ(followScoreText(0), QStringLiteral("0分"));
    // A score of -1 reads like a missing one and gives no text, while 0 is a real score and is
    // shown.
    EXPECT_EQ(followScoreText(-1), QString());
    EXPECT_EQ(followScoreText(std::nullopt), QString());
}

TEST(FollowReadingRulesTest, FiveStarsWithOneHalfStarForAnyFraction)
{
    const QString f = QStringLiteral("full"), h = QStringLiteral("half"), e = QStringLiteral("empty");
    const struct
    {
        const char *name;
        // Without a rate the total out of 100 is divided by 20: 87 gives 4.35, so four full stars
        // and a half one. The fraction is not rounded; 0.1 already gives a half star.
        std::optional<double> rate;
        qint64 total;
        QStringList kinds;
    } cases[] = {
        {"85 with rate 4.3", 4.3, 85, {f, f, f, f, h}},
        {"4.0", 4.0, 80, {f, f, f, f, e}},
        {"5.0", 5.0, 100, {f, f, f, f, f}},
        {"without a rate: 87 gives 4.35", std::nullopt, 87, {f, f, f, f, h}},
        {"0", 0.0, 0, {e, e, e, e, e}},
        {"0.1", 0.1, 2, {h, e, e, e, e}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(followStarKinds(followStars(c.rate, c.total)), c.kinds);
    }
}

TEST(FollowReadingRulesTest, TheProgressValueWithItsClamps)
{
    const struct
    {
        const char *name;
        // The value is (current + fraction) / total, and a missing fraction counts as a whole
        // sentence: (2 + 1) / 5 = 0.6, with 0.5 it is 2.5 / 5 = 0.5. The result stops at 1, so (5
        // + 1) / 5 gives 1.0; a fraction below 0 counts as 0, and a total of 0 or less gives 0.
        int current, total;
        std::optional<double> fraction;
        double value;
    } cases[] = {
        {"2 of 5", 2, 5, std::nullopt, 0.6},  {"fraction 0", 2, 5, 0.0, 0.4},
        {"half a sentence", 2, 5, 0.5, 0.5},  {"no sentences", 0, 0, std::nullopt, 0.0},
        {"last, clamped", 5, 5, std::nullopt, 1.0}, {"a negative fraction keeps the start", 2, 5, -3.0, 0.4},
        {"a negative total", 1, -2, std::nullopt, 0.0},
    };
    // Values such as 0.6 have no exact binary form, so the comparison allows for the last bits.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(sentenceProgressValue(c.current, c.total, c.fraction), c.value) << c.name;
}

TEST(FollowReadingRulesTest, TheEyeCycleTheKeyAndTheFirstEqualWord)
{
    EXPECT_EQ(nextFollowEyeType(1), 2);
    EXPECT_EQ(nextFollowEyeType(2), 3);
    EXPECT_EQ(nextFollowEyeType(3), 1);
    EXPECT_EQ(nextFollowEyeType(nextFollowEyeType(nextFollowEyeType(1))), 1);

    shared::UnitSentenceInfoBean sentence;
    // A sentence without a voice address still gets a key; its third part is empty and the last
    // colon stays.
    EXPECT_EQ(followSentenceKey(1, 2, sentence), QStringLiteral("1:2:"));
    sentence.voiceUsUrl = QStringLiteral("https://cdn.example/a.mp3");
    EXPECT_EQ(followSentenceKey(0, 3, sentence), QStringLiteral("0:3:https://cdn.example/a.mp3"));

    shared::SentenceTextWordBean the;
    the.words = QStringLiteral("the");
    shared::SentenceTextWordBean cat;
    cat.words = QStringLiteral("cat");
    shared::SentenceTextWordBean redThe = the;
    redThe.wordsColor = QStringLiteral("#EF4148");
    // Without a word list the answer is 0, the same as for a match on the first word.
    EXPECT_EQ(followFirstEqualWord(sentence, the), 0);
    sentence.textList = std::vector<shared::SentenceTextWordBean>{cat, redThe, the, cat, the};
    // Words are equal only if their colour is too: the red "the" at 1 is passed over, and of the
    // plain ones at 2 and 4 the first is taken.
    EXPECT_EQ(followFirstEqualWord(sentence, the), 2);
    EXPECT_EQ(followFirstEqualWord(sentence, cat), 0);
    EXPECT_EQ(followFirstEqualWord(sentence, redThe), 1);
    shared::SentenceTextWordBean dog;
    dog.words = QStringLiteral("dog");
    // A word that is not in the list also gives 0, so a caller cannot tell it from a match at the
    // start.
    EXPECT_EQ(followFirstEqualWord(sentence, dog), 0);
}

} // namespace
} // namespace movra::features::sentence
