#pragma once

// The word-learning form of a sample word: the word-list item of
// WordbookSampleData with the keys of a studied word added (autoId,
// wordBookTranslateList, the syllable split of its letter groups).

#include "tools/api_stand_in/wordbook_sample_data.h"

namespace movra::tools {

platform::Json wordLearningWordJson(const SampleWord &word, platform::Json listItem);

} // namespace movra::tools
