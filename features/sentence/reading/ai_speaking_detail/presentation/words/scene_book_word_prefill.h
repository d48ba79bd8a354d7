#pragma once

// The word-learning prefill of a scene word: the word shown at once with
// every word of its list as the word strip. The reading lessons' word tab
// uses it too.

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "features/wordbook/wordbook_entry.h"

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

struct SceneBookWordPrefillX
{
    // None when `index` lies outside `words`, when the word's id is missing
    // or below 1, or when its name is missing or empty.
    static std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(
        const std::vector<SceneBookWordItemBean> &words, qsizetype index);
};

} // namespace movra::features::sentence::ai_speaking_detail
