#include "core/auth/cache_cleaner.h"

#include "core/auth/disk_cache_registry.h"
#include "core/database/blob_stores.h"
#include "core/storage/app_storage.h"

#include <initializer_list>

namespace movra::core {

namespace {

constexpr const char *kCatalogueBlob = "all_book_list";

void removeKeys(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        AppStorage::remove(QString::fromLatin1(key));
}

} // namespace

QCoro::Task<void> CacheCleaner::clearBusinessCache()
{
    removeKeys({"unit_list", "unit_bookId", "lastClearTime", "todayStorageBook", "aiSceneSentenceScore",
                "current_book", "all_book_list", "huo_shan_reasoning_token", "controlType", "searchHistory",
                "bookUnitList", "ai-chat-history"});
    co_await DiskCacheRegistry::clearAll();
    co_await BlobStores::instance().remove(QString::fromLatin1(kCatalogueBlob));
}

QCoro::Task<void> CacheCleaner::clearAccountCache()
{
    co_await clearUnitCache();
    co_await clearCurrentBook();
    removeKeys({"all_book_list", "todayStorageBookTopImage", "plan_current_book", "huo_shan_reasoning_token"});
    co_await BlobStores::instance().remove(QString::fromLatin1(kCatalogueBlob));
}

QCoro::Task<void> CacheCleaner::clearUnitCache()
{
    removeKeys({"unit_list", "unit_bookId", "lastClearTime", "todayStorageBook", "aiSceneSentenceScore"});
    co_return;
}

QCoro::Task<void> CacheCleaner::clearCurrentBook()
{
    removeKeys({"current_book"});
    co_return;
}

} // namespace movra::core
