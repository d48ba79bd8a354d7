/*
 * Checks the plain logic behind the sentence sheet: which text is evaluated, the font size for a
 * text length, the star rate, and how the voice state is copied. No window, audio or event loop
 * takes part; each case builds a bean or a state, calls one function and compares the result.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_sheet_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_voice_state.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

SentenceTextWordBean sheetWord(const char *text)
{
    SentenceTextWordBean word;
    word.words = QString::fromUtf8(text);
    return word;
}

// The name is the speaker's: it is never what the pupil reads.
TEST(SentenceSheetRulesTest, TheEvaluationTextIsTheTextElseTheWordsNeverTheSpeaker)
{
    const std::vector<SentenceTextWordBean> words{sheetWord(" I "), sheetWord("  "), sheetWord("like"),
                                                  sheetWord("cats. ")};
    const struct
    {
        const char *name;
        std::optional<QString> speaker;
        std::optional<QString> text;
        std::optional<std::vector<SentenceTextWordBean>> textList;
        QString expected;
    } cases[] = {
        {"text trimmed, speaker left out", QStringLiteral("Tom"), QStringLiteral("  I like dogs.  "), words,
         QStringLiteral("I like dogs.")},
        {"no speaker: text", std::nullopt, QStringLiteral("I like dogs."), std::nullopt, QStringLiteral("I like dogs.")},
        {"blank text: words", QStringLiteral("Amy"), QStringLiteral(" \t "), words, QStringLiteral("I like cats.")},
        {"missing text: words", QStringLiteral("Amy"), std::nullopt, words, QStringLiteral("I like cats.")},
        {"only a speaker", QStringLiteral("Tom"), std::nullopt, std::nullopt, QString()},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, QString()},
        {"only blank words", std::nullopt, std::nullopt, std::vector{sheetWord(" ")}, QString()},
    };
    for (const auto &c : cases) {
        DialogueContentBean sentence;
        sentence.name = c.speaker;
        sentence.text = c.text;
        sentence.textList = c.textList;
        EXPECT_EQ(sentenceEvaluationText(sentence), c.expected) << c.name;
    }
}

TEST(SentenceSheetRulesTest, TheSentenceIsSmallerOnlyForTextsOfTwentyToThirtyCharacters)
{
    // Both limits are inclusive: 19 characters give 60, 20 and 30 give 45, and 31 gives 60 again.
    // A missing text counts as normal size.
    const struct
    {
        std::optional<QString> text;
        int expected;
    } cases[] = {
        {std::nullopt, 60},
        {QString(19, QLatin1Char('a')), 60},
        {QString(20, QLatin1Char('a')), 45},
        {QString(30, QLatin1Char('a')), 45},
        {QString(31, QLatin1Char('a')), 60},
        {QString(80, QLatin1Char('a')), 60},
    };
    // A failure is labelled with the text length, or -1 for a missing text.
    for (const auto &c : cases)
        EXPECT_EQ(sentenceFontSizeRpx(c.text), c.expected) << (c.text ? c.text->size() : -1);
}

TEST(SentenceVoiceStateTest, StarsAreAFifthOfTheScoreWithinNoneAndFive)
{
    // 59 / 100 * 5 = 2.95. The unset score -1 is held at 0 stars, and 130 is capped at 5.
    const struct
    {
        int score;
        double stars;
    } cases[] = {{-1, 0}, {0, 0}, {59, 2.95}, {90, 4.5}, {100, 5}, {130, 5}};
    for (const auto &c : cases) {
        SentenceVoiceState state;
        state.score = c.score;
        EXPECT_DOUBLE_EQ(state.rate(), c.stars) << c.score;
    }
}

TEST(SentenceVoiceStateTest, ClearingTheScoreWinsAndTheRecordedPathNeverGoesBack)
{
    SentenceVoiceState state;
    state = state.copyWith({.recordedPath = QStringLiteral("/tmp/a.mp3"), .score = 90, .completion = 80,
                            .accuracy = 70, .fluency = 60});
    EXPECT_EQ(state.score, 90);
    EXPECT_EQ(state.fluency, 60);

    // The 75s passed along with clearScore are ignored, and completion and fluency, not named
    // here, go back to -1 too.
    const SentenceVoiceState cleared = state.copyWith({.score = 75, .accuracy = 75, .clearScore = true});
    EXPECT_EQ(cleared.score, -1);
    EXPECT_EQ(cleared.completion, -1);
    EXPECT_EQ(cleared.accuracy, -1);
    EXPECT_EQ(cleared.fluency, -1);

    // A null path means "keep the old one", so copyWith() can replace a recorded path but not
    // remove it. It also outlived the clearing above.
    const SentenceVoiceState kept = cleared.copyWith({.recordedPath = std::nullopt, .playback = SentencePlayback::recording});
    EXPECT_EQ(kept.recordedPath, QStringLiteral("/tmp/a.mp3"));
    EXPECT_EQ(kept.playback, SentencePlayback::recording);
    EXPECT_TRUE(kept.showTranslation);
}

} // namespace
} // namespace movra::features::wordbook
