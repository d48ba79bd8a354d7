/*
 * Saves the fetched catalogue and reads it back, with the current account and blob store checked
 * around the waits. Saving encodes the stages, writes the blob, drops the old preference text,
 * then stores the current book, the top picture and finally the day. Reading tries the blob first
 * and falls back to the preference text, which it moves into the blob on the way. Both paths share
 * one CatalogCacheOperation, which remembers the state at the start and is asked again before
 * further effects.
 */
#include "features/wordbook/data/stores/book_catalog_cache.h"

#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/database/blob_stores.h"
#include "core/storage/app_storage.h"
#include "core/user/user_storage.h"
#include "platform/async/clock.h"

#include <QDateTime>

namespace movra::features::wordbook {

namespace {

QString catalogBlobKey()
{
    return QString::fromLatin1(BookCatalogCache::kBlobKey);
}

// The guard of one run: the store, the account and the caller's callback
// as they were at the start.
class CatalogCacheOperation
{
public:
    explicit CatalogCacheOperation(BookCatalogCache::Guard callback = {})
        : store_(&core::BlobStores::instance()), domainId_(core::UserStorage::storedDomainId()), callback_(std::move(callback))
    {
    }

    core::BlobStore &store() const { return *store_; }

    // The callback is asked last, and only while store and account still match. An empty optional
    // differs from false, so a callback without an answer lets the run go on.
    bool isCurrent() const
    {
        if (&core::BlobStores::instance() != store_ || core::UserStorage::storedDomainId() != domainId_)
            return false;
        return !callback_ || callback_() != false;
    }

private:
    core::BlobStore *store_;
    QString domainId_;
    BookCatalogCache::Guard callback_;
};

std::optional<QString> legacyCatalogText()
{
    try {
        return WordbookStorage::allBookList();
    } catch (const core::AppStorageTypeError &) {
        return std::nullopt;
    }
}

// The legacy preference text moved into the blob; the preference goes only
// when the blob was written and it still holds the text that was read.
QCoro::Task<BookCatalog> migrateLegacyCatalog(const CatalogCacheOperation &operation)
{
    // Kept for the whole run, because the text is compared with the stored one again after the
    // waits.
    const std::optional<QString> legacy = legacyCatalogText();
    if (!legacy || legacy->isEmpty())
        co_return BookCatalog{};
    try {
        core::CompressedJsonMigration<BookCatalog> migration =
            co_await BookCatalogCodec::instance().migrateLegacy(*legacy);
        if (!operation.isCurrent())
            co_return BookCatalog{};
        const bool written = co_await operation.store().write(catalogBlobKey(), std::move(migration.bytes));
        if (!operation.isCurrent())
            co_return BookCatalog{};
        // Other code may have changed the entry during the waits, so it is read again before
        // removal. After a failed write the text stays, and the next read can migrate it again;
        // the decoded catalogue is still returned.
        if (written && legacyCatalogText() == legacy)
            WordbookStorage::clearAllBookList();
        if (!operation.isCurrent())
            co_return BookCatalog{};
        co_return std::move(migration.value);
    } catch (const std::exception &) {
        co_return BookCatalog{};
    }
}

} // namespace

QString BookCatalogCache::today()
{
    // The day changes at midnight UTC, not local midnight: 01:00 on 8 March at UTC+8 still gives
    // "2025-03-07".
    return QDateTime::fromMSecsSinceEpoch(platform::Clock::instance().epochMs(), Qt::UTC)
        .date()
        .toString(QStringLiteral("yyyy-MM-dd"));
}

bool BookCatalogCache::isFetchedToday()
{
    try {
        // A missing date is an empty optional, which equals no text, so it counts as not fetched.
        return WordbookStorage::catalogFetchedDate() == today();
    } catch (const core::AppStorageTypeError &) {
        // Another kind of value under the day's key: no catalogue of today.
        return false;
    }
}

QCoro::Task<void> BookCatalogCache::save(BookStageAllBean reply, Guard guard, BookCatalogSaveOptions options)
{
    const CatalogCacheOperation operation(std::move(guard));
    // A reply with neither part leaves the picture and the day as they were.
    if (!reply.bookStageResultList && !reply.textbookEnglish)
        co_return;
    if (!operation.isCurrent())
        co_return;
    if (reply.bookStageResultList) {
        QByteArray bytes = co_await BookCatalogCodec::instance().encode(std::move(*reply.bookStageResultList));
        if (!operation.isCurrent())
            co_return;
        // A failed write ends the run here, so the old preference text and the earlier day stay in
        // place.
        if (!co_await operation.store().write(catalogBlobKey(), std::move(bytes)))
            co_return;
        if (!operation.isCurrent())
            co_return;
        // Removed only after the blob is written; left behind, it could bring an older catalogue
        // back through readCatalog.
        WordbookStorage::clearAllBookList();
    }
    if (!operation.isCurrent())
        co_return;
    if (options.writeCurrentBook && reply.textbookEnglish) {
        const TextbookEnglishBean &book = *reply.textbookEnglish;
        CurrentBookStore::save(book, std::vector<qint64>{book.stageId.value_or(0), book.typeId.value_or(0)});
    }
    if (!operation.isCurrent())
        co_return;
    // An absent picture is stored as empty text and so replaces the previous one.
    WordbookStorage::setCatalogTopImage(reply.topImage.value_or(QString()));
    if (operation.isCurrent())
        WordbookStorage::setCatalogFetchedDate(today());
}

QCoro::Task<BookCatalog> BookCatalogCache::readCatalog()
{
    const CatalogCacheOperation operation;
    const std::optional<QByteArray> bytes = co_await operation.store().read(catalogBlobKey());
    if (!operation.isCurrent())
        co_return BookCatalog{};
    if (bytes && !bytes->isEmpty()) {
        std::optional<BookCatalog> decoded;
        try {
            decoded = co_await BookCatalogCodec::instance().decodeStages(*bytes);
        } catch (const std::exception &) {
            // A bad blob stays until a later save replaces it; the legacy
            // copy may still serve.
        }
        // A decoded catalogue is final even when it has no stages; only a missing, empty or
        // undecodable blob leads to the migration.
        if (decoded)
            co_return operation.isCurrent() ? std::move(*decoded) : BookCatalog{};
    }
    if (!operation.isCurrent())
        co_return BookCatalog{};
    // Awaited here rather than handed on, because the migration holds a reference to the local
    // operation.
    co_return co_await migrateLegacyCatalog(operation);
}

} // namespace movra::features::wordbook
