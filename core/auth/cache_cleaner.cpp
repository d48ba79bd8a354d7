#include "core/auth/cache_cleaner.h"

#include "core/auth/disk_cache_registry.h"
#include "core/database/blob_stores.h"
#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"

#include <QLoggingCategory>

#include <initializer_list>

namespace movra::core {

namespace {

Q_LOGGING_CATEGORY(lcCacheCleaner, "movra.core.auth")

constexpr const char *kCatalogueBlob = "all_book_list";
constexpr const char *kReasoningTokenKey = "huo_shan_reasoning_token";

void removeKeys(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        AppStorage::remove(QString::fromLatin1(key));
}

// The AI credential lives in the secret store (older versions kept it in the
// preferences). A store failure is logged: the record's owner check keeps
// another login from using it.
QCoro::Task<void> removeReasoningToken()
{
    AppStorage::remove(QString::fromLatin1(kReasoningTokenKey));
    try {
        co_await SecureTokenStore::secretStore()->remove(QString::fromLatin1(kReasoningTokenKey));
    } catch (const std::exception &error) {
        qCWarning(lcCacheCleaner).noquote() << "AI credential not removed:" << QString::fromUtf8(error.what());
    }
}

// The AI talks are the pupil's own: neither stays for the next login.
void removeChatHistories()
{
    removeKeys({"ai-chat-history", "ai-chat-dialogue"});
}

} // namespace

QCoro::Task<void> CacheCleaner::clearBusinessCache()
{
    removeKeys({"unit_list", "unit_bookId", "lastClearTime", "todayStorageBook", "aiSceneSentenceScore",
                "current_book", "all_book_list", "controlType", "searchHistory", "bookUnitList"});
    removeChatHistories();
    co_await removeReasoningToken();
    co_await DiskCacheRegistry::clearAll();
    co_await BlobStores::instance().remove(QString::fromLatin1(kCatalogueBlob));
}

QCoro::Task<void> CacheCleaner::clearAccountCache()
{
    co_await clearUnitCache();
    co_await clearCurrentBook();
    removeKeys({"all_book_list", "todayStorageBookTopImage", "plan_current_book"});
    removeChatHistories();
    co_await removeReasoningToken();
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
