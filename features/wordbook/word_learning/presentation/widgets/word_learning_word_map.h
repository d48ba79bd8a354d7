#pragma once

// A word as the views hand it back: its bean's JSON object as a map.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QVariantMap>

#include <optional>

namespace movra::features::wordbook {

// None for an empty map or one that is not a word.
std::optional<BookUnitWordBean> wordLearningWordFromMap(const QVariantMap &word);

} // namespace movra::features::wordbook
