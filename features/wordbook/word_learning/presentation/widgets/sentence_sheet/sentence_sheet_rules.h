#pragma once

// The read-after sheet's rules that need no view: what the recording is
// scored against, and the size of the English sentence.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QString>

namespace movra::features::wordbook {

// The trimmed name when not blank, else the trimmed text when not blank,
// else the trimmed words of the textList, blank ones left out, joined by
// single spaces.
QString sentenceEvaluationText(const DialogueContentBean &sentence);

// 45 rpx for a name of 20 to 30 characters, 60 rpx for shorter and longer
// ones (a missing name counts as empty).
int sentenceNameFontSizeRpx(const std::optional<QString> &name);

} // namespace movra::features::wordbook
