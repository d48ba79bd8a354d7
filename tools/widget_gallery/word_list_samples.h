#pragma once

// The word list's sample rows: the stand-in's wordbook words (English, their
// letter groups, phonetics and Chinese meanings), repeated to `count` rows
// with covers, badges, check boxes, master and collect states and expanded
// rows spread over them.

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include <QString>

#include <vector>

namespace movra::tools {

std::vector<features::wordbook::WordListItemData> readWordListSamples(const QString &dataDir, int count = 500);

} // namespace movra::tools
