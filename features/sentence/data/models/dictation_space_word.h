#pragma once

// Which words of a sentence are dictation blanks: marked (underLine 1) and
// without a digit, so "2nd" or "10" is never asked.

#include "shared/models/unit_sentence_info_bean.h"

#include <functional>
#include <vector>

namespace movra::features::sentence {

bool isSpaceWord(const shared::SentenceTextWordBean &word);
bool sentenceHasSpace(const std::vector<shared::SentenceTextWordBean> &words);
// isRight(index among all words) for each blank in order, stopping at the
// first that is not right; false for a sentence without blanks.
bool sentenceAllSpacesRight(const std::vector<shared::SentenceTextWordBean> &words,
                            const std::function<bool(int)> &isRight);

} // namespace movra::features::sentence
