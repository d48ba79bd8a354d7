#pragma once

// What keys the home's section providers: the current book's autoId, its
// own type (for the progress request) and its stage type (for the plan,
// review and study requests).

#include <QtGlobal>

#include <compare>
#include <optional>

namespace movra::features::wordbook {

struct TextbookEnglishBean;

struct WordbookHomeDataParams
{
    qint64 bookId = 0;
    qint64 bookType = 1;
    qint64 stageType = 1;

    auto operator<=>(const WordbookHomeDataParams &) const = default;
};

// 1 for a missing type; nothing when autoId is absent or not above 0.
std::optional<WordbookHomeDataParams> wordbookHomeParamsOf(const TextbookEnglishBean &book);

} // namespace movra::features::wordbook
