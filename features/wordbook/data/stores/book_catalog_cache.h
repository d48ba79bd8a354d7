#pragma once

// The textbook catalogue on the device: the stages compressed in the blob
// "all_book_list" of the shared blob store, the UTC day of the last save
// ("todayStorageBook") and the catalogue's top picture
// ("todayStorageBookTopImage"). A catalogue kept as preference text by
// earlier versions is moved into the blob on the first read.
//
// Every run asks its guard again after each wait and stops without error
// and without writing anything further once the blob store was replaced,
// the account ("domain_key") changed or the caller's callback answers
// false. The day is written last, so a run that stopped midway leaves the
// home fetching again.

#include "features/wordbook/data/stores/book_catalog_codec.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <optional>

namespace movra::features::wordbook {

struct BookCatalogSaveOptions
{
    bool writeCurrentBook = false;
};

class BookCatalogCache
{
public:
    BookCatalogCache() = delete;

    static constexpr const char *kBlobKey = "all_book_list";

    // Whether the caller still wants the run; nothing counts as yes.
    using Guard = std::function<std::optional<bool>()>;

    // The catalogue (when the reply has one), then with writeCurrentBook the
    // reply's current book with classify [stageId, typeId] (0 for an absent
    // id), the top picture and the day. An encoding failure fails the task.
    static QCoro::Task<void> save(BookStageAllBean reply, Guard guard, BookCatalogSaveOptions options = {});
    // The cached catalogue; empty when nothing usable is cached or the run
    // was stopped. Never fails.
    static QCoro::Task<BookCatalog> readCatalog();

    static bool isFetchedToday();
    // The UTC date of the process clock's now, as "2025-03-07".
    static QString today();
};

} // namespace movra::features::wordbook
