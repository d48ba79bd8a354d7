#pragma once

// The heat map's exam book: 230 words of their own (not in the catalogue),
// ranked by exam count, each tinted as the server tints its band: CSS
// linear gradients of rgba stops at several angles, a plain hex colour, and
// a few words without a readable colour, count or voice. Pages follow the
// key-set cursor of the word list (startWordsId: the last autoId shown).

#include "platform/json/json.h"

#include <QtGlobal>

#include <cstddef>
#include <string>

namespace movra::tools {

class FrequencyHeatmapStandIn
{
public:
    FrequencyHeatmapStandIn() = delete;

    static constexpr qint64 kExamBookId = 901;
    static constexpr std::size_t kExamBookWords = 230;
    static constexpr qint64 kFirstAutoId = 90001;

    // The word at `index` of the book, as the word list sends it.
    static platform::Json examWord(std::size_t index);
    // {bookWordExamListDtoList, wordsTotal}: up to pageSize words after
    // the word whose autoId is startWordsId (0: from the first).
    static platform::Json examPage(qint64 startWordsId, std::size_t pageSize);
};

} // namespace movra::tools
