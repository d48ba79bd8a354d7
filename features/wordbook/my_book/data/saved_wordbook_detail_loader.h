#pragma once

// One page (10 words) of the favourites after a collectId or of the wrong
// words after a lastWrongId, for a mastery filter.

#include "features/wordbook/my_book/data/word_book_word_item.h"

#include "router/route_enums.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::my_book {

struct WordBookDetailPageData
{
    std::vector<WordBookWordItem> items;
    // Only for haveNextPage 1.
    bool hasMore = false;
    qint64 totalSize = 0;
    // The next wrong-word page's cursor; 0 for the favourites.
    qint64 lastWrongId = 0;
};

class SavedWordbookDetailLoader
{
public:
    explicit SavedWordbookDetailLoader(std::shared_ptr<WordBookRepository> repository);

    QCoro::Task<WordBookDetailPageData> loadPage(router::SavedWordbookDetailKind kind, qint64 wordsType,
                                                 qint64 lastCollectId = 0, qint64 lastWrongId = 0) const;

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::my_book
