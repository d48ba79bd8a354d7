/*
 * Checks that a score text becomes a whole number, rounded half up, and that a text without a
 * usable number gives no score at all.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_score_text.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

TEST(WordLearningScoreTextTest, ReadsWholeAndDecimalScoresRoundedHalfUp)
{
    const struct
    {
        std::optional<QString> text;
        // Empty differs from 0: "0" is a real score, while a null text has none. Rounding looks at
        // the whole fraction once, so 85.49 stays 85 and is not taken to 85.5 and then 86.
        std::optional<int> score;
    } cases[] = {
        {QStringLiteral("90"), 90},
        {QStringLiteral("0"), 0},
        {QStringLiteral("85.5"), 86},
        {QStringLiteral("85.49"), 85},
        {QStringLiteral("60.5"), 61}, // crosses into the next band
        {QStringLiteral("80.4"), 80},
        {QStringLiteral(" 81 "), 81},
        {QStringLiteral("100.0"), 100},
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("85分"), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("1e300"), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordLearningScoreFromText(c.text), c.score) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

} // namespace
} // namespace movra::features::wordbook
