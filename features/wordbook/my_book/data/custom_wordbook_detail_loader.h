#pragma once

// The two loads of the custom wordbook detail: the book's name and units,
// and one page of a unit's words after a cursor.

#include "features/wordbook/data/models/custom_wordbook_beans.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::my_book {

struct CustomWordbookUnitData
{
    std::optional<QString> bookName;
    std::vector<SelfBookUnitDataBean> units;
};

struct CustomWordbookWordsData
{
    std::vector<SelfWordsListBean> words;
    // Only for haveNextPage 1.
    bool hasMore = false;
    // wordsNum; none when the server sent none.
    std::optional<qint64> total;
};

class CustomWordbookDetailLoader
{
public:
    static constexpr qint64 kFirstPageSize = 20;
    static constexpr qint64 kPageSize = 15;

    explicit CustomWordbookDetailLoader(std::shared_ptr<WordBookRepository> repository);

    QCoro::Task<CustomWordbookUnitData> loadUnits(qint64 bookId) const;
    QCoro::Task<CustomWordbookWordsData> loadWords(qint64 bookId, qint64 unitId, qint64 pageSize = kFirstPageSize,
                                                   qint64 startWordsId = 0) const;

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::my_book
