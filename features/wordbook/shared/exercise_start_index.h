#pragma once

#include "features/wordbook/data/models/exercise_word_beans.h"

#include <vector>

namespace movra::features::wordbook {

// Where an exercise's list starts: the first word with the id startWordId,
// else the first word (also when startWordId is 0 or the list is empty).
int exerciseStartIndex(const std::vector<UserBookWordsStudyItemBean> &words, qint64 startWordId);

} // namespace movra::features::wordbook
