#pragma once

// The meaning of a tapped word, keyed by the text exactly as tapped.
// Disposed as soon as nobody waits for it, so every tap asks again.

#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"

#include "platform/state/provider.h"

#include <QString>

namespace movra::features::wordbook::word_elaboration {

extern const platform::FutureProviderFamily<BookUnitSentenceWordsMeanBean, QString> wordMeaningProvider;

} // namespace movra::features::wordbook::word_elaboration
