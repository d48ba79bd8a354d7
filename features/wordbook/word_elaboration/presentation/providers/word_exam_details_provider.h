#pragma once

// Every exam sentence and passage of a word for one exam kind, keyed by
// (type, wordsBasicId); disposed when no page watches it.

#include "features/wordbook/data/models/word_dictionary_beans.h"

#include "platform/state/provider.h"

#include <QString>

#include <utility>

namespace movra::features::wordbook::word_elaboration {

using WordExamDetailsKey = std::pair<QString, qint64>;

extern const platform::FutureProviderFamily<WordExamMoreBean, WordExamDetailsKey> wordExamDetailsProvider;

} // namespace movra::features::wordbook::word_elaboration
