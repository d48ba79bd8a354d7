#pragma once

// A word's dictionary entry by wordsBasicId, disposed when no page watches it.

#include "features/wordbook/data/models/word_dictionary_beans.h"

#include "platform/state/provider.h"

namespace movra::features::wordbook::word_elaboration {

extern const platform::FutureProviderFamily<WordDictionaryDetailBean, qint64> wordElaborationProvider;

} // namespace movra::features::wordbook::word_elaboration
