/*
 * Builds the history's list of book ids from the chosen books and a fixed table, and adds cursors
 * to a page of unit words.
 */
#include "tools/api_stand_in/textbook_history_stand_in.h"

#include <algorithm>

namespace movra::tools {

namespace {

// Earlier books of every account; 103 comes twice (pages 1 and 3).
constexpr qint64 kEarlierHistoryBooks[] = {101, 102, 103, 104, 105, 106, 107, 108, 111, 112, 113, 114,
                                           201, 202, 203, 204, 205, 211, 212, 301, 302, 103, 303, 311};

} // namespace

std::vector<qint64> TextbookHistoryStandIn::listed(const std::vector<qint64> &chosen)
{
    std::vector<qint64> ids = chosen;
    for (const qint64 id : kEarlierHistoryBooks) {
        // Searches chosen and not ids, otherwise the table's second 103 would be dropped as a
        // duplicate.
        if (std::find(chosen.begin(), chosen.end(), id) == chosen.end())
            ids.push_back(id);
    }
    // A chosen book outside the table makes 25 ids, so the table's last one is cut.
    if (ids.size() > kEntries)
        ids.resize(kEntries);
    return ids;
}

platform::Json TextbookHistoryStandIn::unitWordPage(platform::Json words, std::size_t total)
{
    for (auto &word : words)
        word["autoId"] = word.value("bookWordId", qint64{0});
    return platform::Json{{"bookCourseWordsListDtoList", std::move(words)}, {"wordsTotal", total}};
}

} // namespace movra::tools
