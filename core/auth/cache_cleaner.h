#pragma once

// Empties the cached data of an account: on sign-out (clearBusinessCache)
// and on login and account switch (clearAccountCache). Removals of a group
// are started together and awaited together; the catalogue blob goes last.
// Throws AppStorageStateError before AppStorage::init.

#include <qcoro/qcorotask.h>

namespace movra::core {

class CacheCleaner
{
public:
    CacheCleaner() = delete;

    // The business keys, the registered disk caches, then the catalogue blob.
    static QCoro::Task<void> clearBusinessCache();
    // The unit keys, the current book, the catalogue keys and the AI
    // credentials, then the catalogue blob.
    static QCoro::Task<void> clearAccountCache();
    // "unit_list", "unit_bookId", "lastClearTime", "todayStorageBook",
    // "aiSceneSentenceScore".
    static QCoro::Task<void> clearUnitCache();
    // "current_book".
    static QCoro::Task<void> clearCurrentBook();
};

} // namespace movra::core
