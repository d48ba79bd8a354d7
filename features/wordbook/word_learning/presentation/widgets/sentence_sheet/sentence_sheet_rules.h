#pragma once

// The read-after sheet's rules that need no view: what the recording is
// scored against, and the size of the English sentence.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QString>

namespace movra::features::wordbook {

// The trimmed text when not blank, else the trimmed words of the textList,
// blank ones left out, joined by single spaces. The name is the speaker's,
// never what is read.
QString sentenceEvaluationText(const DialogueContentBean &sentence);

// 45 rpx for a text of 20 to 30 characters, 60 rpx for shorter and longer
// ones (a missing text counts as empty).
int sentenceFontSizeRpx(const std::optional<QString> &text);

} // namespace movra::features::wordbook
