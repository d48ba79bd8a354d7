#pragma once

// The textbook history and the paged unit words of the stand-in's wordbook
// paths. The history lists the books the account chose (latest first),
// then earlier sample books, 24 entries in all, so that it pages as 10, 10
// and 4; one sample book is listed twice. A page of unit words names every
// word's cursor autoId (its bookWordId).

#include "platform/json/json.h"

#include <QtGlobal>

#include <vector>

namespace movra::tools {

struct TextbookHistoryStandIn
{
    static constexpr std::size_t kEntries = 24;

    // The history's book ids, in order.
    static std::vector<qint64> listed(const std::vector<qint64> &chosen);
    // {bookCourseWordsListDtoList, wordsTotal} of the given word objects.
    static platform::Json unitWordPage(platform::Json words, std::size_t total);
};

} // namespace movra::tools
