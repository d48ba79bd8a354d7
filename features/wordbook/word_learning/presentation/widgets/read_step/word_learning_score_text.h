#pragma once

// Reads the score text of a speech evaluation ("86", "85.5", " 90 ").

#include <QString>

#include <optional>

namespace movra::features::wordbook {

// The score as a whole number, a fraction rounded half up ("85.5" gives 86,
// "85.4" 85); none when the text is absent or not a finite number that fits
// an int.
std::optional<int> wordLearningScoreFromText(const std::optional<QString> &text);

} // namespace movra::features::wordbook
