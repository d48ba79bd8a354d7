#pragma once

// Joins a sentence's displayed words with the timing of its spoken words and
// with its grammar spans. Both functions are pure and safe on any thread.

#include "shared/models/unit_sentence_info_bean.h"

#include <optional>
#include <vector>

namespace movra::shared {

// A non-empty text none of whose UTF-16 units is an ASCII letter, an ASCII
// digit or a CJK ideograph (U+4E00 to U+9FA5).
bool isPunctuationWord(const QString &text);

// Gives every displayed word the begin and end time of its spoken word
// (matched case-insensitively, repeated words taking their timings in
// order), and folds each punctuation piece into the word before it, which
// then ends where the next spoken word begins. A word without timing sits
// at the end of the last matched word (0 before any). No timings: the
// words come back unchanged.
std::vector<SentenceTextWordBean> mergeWordsTimeData(const std::vector<SentenceVoiceBean> &timings,
                                                     const std::vector<SentenceTextWordBean> &words);

// Gives every word the background colour of the grammar span that covers
// it in the sentence text (words joined by single spaces, none before
// punctuation or an apostrophe); words outside every span get the empty
// text. Spans are searched in order behind the previous match, then from
// the start.
std::vector<SentenceTextWordBean>
mergeGrammarBackground(const std::vector<SentenceTextWordBean> &words,
                       const std::optional<std::vector<UnitSentenceGrammarInfoBean>> &grammar);

} // namespace movra::shared
