#pragma once

// How a pronunciation score is shown: its colour band and its row of five
// stars (score × 5 / 100, a half star from a fraction of 0.5).

#include <array>

namespace movra::features::wordbook {

// 81 and above high, 61 to 80 medium, below 61 low.
enum class WordLearningScoreBand { high, medium, low };
WordLearningScoreBand wordLearningScoreBand(int score);

// score × 5 / 100, within 0 .. 5.
double wordLearningStarsForScore(int score);

enum class WordLearningStarKind { full, half, empty };
// Star i is full below the integer part n, half at n when the fraction is
// at least 0.5, empty otherwise. The count is taken within 0 .. 5.
std::array<WordLearningStarKind, 5> wordLearningStarKinds(double stars);

} // namespace movra::features::wordbook
