/*
 * Converts score text to an int by parsing it as a double, rounding and checking the range.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_score_text.h"

#include <cmath>
#include <limits>

namespace movra::features::wordbook {

std::optional<int> wordLearningScoreFromText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves go upwards for negatives too: -2.5 gives -2, where std::round gives -3.
    const double rounded = std::floor(value + 0.5);
    // Checked before the cast, because converting an out-of-range double to int is undefined.
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(rounded);
}

} // namespace movra::features::wordbook
