/*
 * Turns a score into a band and a star count, and a star count into five star kinds. The star
 * count and the star row are separate steps, so a caller can also draw a count that did not come
 * from a score.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_score_rules.h"

#include <algorithm>
#include <cmath>

namespace movra::features::wordbook {

WordLearningScoreBand wordLearningScoreBand(int score)
{
    if (score >= 81)
        return WordLearningScoreBand::high;
    if (score >= 61)
        return WordLearningScoreBand::medium;
    return WordLearningScoreBand::low;
}

double wordLearningStarsForScore(int score)
{
    // The 5.0 keeps the arithmetic in double: 70 gives 3.5, where integers would give 3.
    return std::clamp(score * 5.0 / 100.0, 0.0, 5.0);
}

std::array<WordLearningStarKind, 5> wordLearningStarKinds(double stars)
{
    // NaN and infinity count as 0, because converting them to int below would be undefined.
    const double count = std::isfinite(stars) ? std::clamp(stars, 0.0, 5.0) : 0.0;
    const double whole = std::floor(count);
    const int fullStars = int(whole);
    // For 4.7 this gives four full stars and a half one, since the fraction is not rounded up to a
    // whole star.
    const bool half = count - whole >= 0.5;
    std::array<WordLearningStarKind, 5> kinds{};
    for (int i = 0; i < int(kinds.size()); ++i) {
        if (i < fullStars)
            kinds[i] = WordLearningStarKind::full;
        else if (i == fullStars && half)
            kinds[i] = WordLearningStarKind::half;
        else
            kinds[i] = WordLearningStarKind::empty;
    }
    return kinds;
}

} // namespace movra::features::wordbook
