// The current book and the catalogue cache on a temporary preferences file
// and SQLite database.

#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/auth/cache_cleaner.h"
#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/gzip.h"
#include "core/database/sqlite_blob_store.h"
#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "tests/support/await_task.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/test_support.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace movra::features::wordbook {
namespace {

using core::AppStorage;
using platform::Json;
using test::await;

// The SQLite store, with a hook after each write and writes that can fail.
class HookedBlobStore final : public core::BlobStore
{
public:
    explicit HookedBlobStore(const QString &folder)
        : inner_(std::make_shared<core::DatabaseFactory>(folder))
    {
    }

    QCoro::Task<std::optional<QByteArray>> read(QString key) override { return inner_.read(std::move(key)); }
    // With `failWrites` set the inner store is never touched, so an earlier blob stays as it was.
    // `afterWrite` runs after a failed write too, and before the result is returned, so whatever
    // it changes is already in place when the caller resumes.
    QCoro::Task<bool> write(QString key, QByteArray bytes) override
    {
        const bool written = failWrites ? false : co_await inner_.write(std::move(key), std::move(bytes));
        if (afterWrite)
            afterWrite();
        co_return written;
    }
    QCoro::Task<void> remove(QString key) override { return inner_.remove(std::move(key)); }

    bool failWrites = false;
    // Stays set until it is cleared and fires on every write, including those a test makes itself
    // to prepare a case.
    std::function<void()> afterWrite;

private:
    core::SqliteBlobStore inner_;
};

// Stage and type are the parameters because the stored classify pair is built from them: 1 and 11
// give {1, 11}, and a missing stage gives {0, 11}.
TextbookEnglishBean catalogueBook(std::optional<qint64> stageId, std::optional<qint64> typeId)
{
    TextbookEnglishBean book;
    book.autoId = 101;
    book.bookName = QStringLiteral("三年级上册");
    book.stageId = stageId;
    book.typeId = typeId;
    return book;
}

// Builds an equal value on every call, so a test can save one reply and compare what it reads back
// with another.
BookStageAllBean catalogueReply()
{
    BookStageResultBean stage;
    stage.id = 1;
    stage.name = QStringLiteral("小学");
    stage.sefBookList = std::vector<TextbookEnglishBean>{catalogueBook(1, 11)};
    BookStageAllBean reply;
    reply.bookStageResultList = std::vector<BookStageResultBean>{stage};
    reply.textbookEnglish = catalogueBook(1, 11);
    reply.topImage = QStringLiteral("https://img/top.png");
    return reply;
}

// Holds stage 2 where `catalogueReply` holds stage 1, so a result shows which copy it came from.
// The extra spaces matter as well: text that was parsed and written out again would no longer
// match byte for byte.
const QString kLegacyCatalogue = QStringLiteral(R"([ {"id": 2, "name": "初中"} ])");

class BookCatalogCacheTest : public ::testing::Test
{
public:
    // The members declared below are already built when this body runs, so `dir` and `blobs` can
    // be used here. `domain_key` stands for the signed-in account, and a save in progress stops
    // when it changes.
    BookCatalogCacheTest()
    {
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1001"));
        core::BlobStores::setInstance(&blobs);
    }
    ~BookCatalogCacheTest() override
    {
        // `BlobStores` points at a member of this fixture, so the pointer is dropped here, before
        // the members are destroyed.
        core::BlobStores::setInstance(nullptr);
        AppStorage::resetForTests();
    }

    // Reads the fixture's own store and not the shared instance, so it still answers for `blobs`
    // after a test has put `other` in its place.
    std::optional<QByteArray> blob() { return await(blobs.read(QString::fromLatin1(BookCatalogCache::kBlobKey))); }
    bool has(const char *key) { return AppStorage::containsKey(QString::fromLatin1(key)); }

    // Declared before the store that uses its path. Destruction runs in reverse, so the store is
    // gone before its folder is deleted.
    QTemporaryDir dir;
    HookedBlobStore blobs{dir.path()};
    // A store put in the shared one's place.
    QTemporaryDir otherDir;
    HookedBlobStore other{otherDir.path()};
};

TEST_F(BookCatalogCacheTest, AFullSaveWritesEverythingAndReadsBack)
{
    // A legacy copy is put in place so that its removal by a full save can be seen below.
    AppStorage::setString(QString::fromLatin1(WordbookStorage::kAllBookList), kLegacyCatalogue);
    int asked = 0;
    await(BookCatalogCache::save(catalogueReply(), [&asked]() -> std::optional<bool> {
        ++asked;
        return std::nullopt; // no answer counts as yes
    }, {.writeCurrentBook = true}));
    // The callback is asked again between the steps of one save, not just once at the start. The
    // bound is a minimum, so further checks may be added.
    EXPECT_GE(asked, 5);

    EXPECT_EQ(await(BookCatalogCache::readCatalog()), catalogueReply().bookStageResultList.value());
    EXPECT_FALSE(has(WordbookStorage::kAllBookList));
    EXPECT_EQ(CurrentBookStore::read(), catalogueBook(1, 11));
    EXPECT_EQ(CurrentBookStore::readClassify(), (std::vector<qint64>{1, 11}));
    EXPECT_EQ(WordbookStorage::catalogTopImage(), QStringLiteral("https://img/top.png"));
    EXPECT_TRUE(BookCatalogCache::isFetchedToday());
    // The blob is gzip of the stages' JSON array.
    EXPECT_TRUE(Json::parse(core::Gzip::decompress(*blob()).toStdString()).is_array());
}

TEST_F(BookCatalogCacheTest, OnlyTheCurrentBook)
{
    BookStageAllBean reply;
    // There is no stage list here, so no blob is written, yet the book alone is enough to record
    // the day. The missing stage becomes 0 in the classify pair.
    reply.textbookEnglish = catalogueBook(std::nullopt, 11);
    await(BookCatalogCache::save(reply, {}, {.writeCurrentBook = true}));
    EXPECT_FALSE(blob());
    EXPECT_EQ(CurrentBookStore::readClassify(), (std::vector<qint64>{0, 11}));
    EXPECT_EQ(WordbookStorage::catalogTopImage(), QString());
    EXPECT_TRUE(BookCatalogCache::isFetchedToday());

    // Without writeCurrentBook the stored book stays as it was.
    AppStorage::setString(QString::fromLatin1(WordbookStorage::kCurrentBook), QStringLiteral("kept"));
    // Without options the catalogue is saved but the current book is left alone, even though the
    // reply carries one.
    await(BookCatalogCache::save(catalogueReply(), {}));
    EXPECT_EQ(WordbookStorage::currentBook(), QStringLiteral("kept"));

    // A reply with neither writes nothing.
    AppStorage::remove(QString::fromLatin1(WordbookStorage::kCatalogFetchedDate));
    // The day is removed first because the saves above have set it. `writeCurrentBook` has no
    // effect when the reply holds no book.
    await(BookCatalogCache::save(BookStageAllBean{}, {}, {.writeCurrentBook = true}));
    EXPECT_FALSE(has(WordbookStorage::kCatalogFetchedDate));
}

// The save writes the blob first and checks its guard again before going on. Each case makes it
// stop around that write, and everything that would follow must be absent.
TEST_F(BookCatalogCacheTest, SaveStopsAtItsGuard)
{
    // `arrange` sets up the trouble just before the save, `callback` is handed to the save, and
    // `blobWritten` tells whether the stop comes after the blob or the write itself fails.
    struct StopCase
    {
        const char *name;
        std::function<void(BookCatalogCacheTest &)> arrange;
        std::function<std::optional<bool>()> callback;
        bool blobWritten;
    };
    // Lives outside the table because the callback captures it by reference. It returns true for
    // counts 1 and 2 and false for 3, and as the blob is expected in that case, the third check
    // comes after the write.
    int checks = 0;
    const StopCase cases[] = {
        {"account changed after the blob write",
         [](BookCatalogCacheTest &t) {
             t.blobs.afterWrite = [] { AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-2")); };
         },
         {}, true},
        {"callback false at the third check", [](BookCatalogCacheTest &) {},
         [&checks]() -> std::optional<bool> { return ++checks < 3; }, true},
        {"store replaced after the blob write",
         [](BookCatalogCacheTest &t) {
             t.blobs.afterWrite = [&t] { core::BlobStores::setInstance(&t.other); };
         },
         {}, true},
        {"blob write failed", [](BookCatalogCacheTest &t) { t.blobs.failWrites = true; }, {}, false},
    };
    // The cases share one fixture, so account, legacy text, store, blob and hooks are all put back
    // before `arrange` runs. Otherwise the account or store changed by one case would carry over
    // into the next.
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.name);
        checks = 0;
        AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1001"));
        AppStorage::setString(QString::fromLatin1(WordbookStorage::kAllBookList), kLegacyCatalogue);
        core::BlobStores::setInstance(&blobs);
        await(blobs.remove(QString::fromLatin1(BookCatalogCache::kBlobKey)));
        blobs.failWrites = false;
        blobs.afterWrite = nullptr;
        c.arrange(*this);

        await(BookCatalogCache::save(catalogueReply(), c.callback, {.writeCurrentBook = true}));
        EXPECT_EQ(blob().has_value(), c.blobWritten);
        // Nothing after the blob: legacy copy kept, no book, no picture, no day.
        EXPECT_TRUE(has(WordbookStorage::kAllBookList));
        // The book, picture and day are not cleared between the cases, so one written by mistake
        // would make the later cases fail too.
        EXPECT_FALSE(has(WordbookStorage::kCurrentBook));
        EXPECT_FALSE(has(WordbookStorage::kCatalogTopImage));
        EXPECT_FALSE(has(WordbookStorage::kCatalogFetchedDate));
    }
}

TEST_F(BookCatalogCacheTest, AStoreReplacedWhileEncodingGetsNothing)
{
    // The encoding waits for the pool's worker until the store is replaced.
    test::HeldWorkerPool pool;
    // The task starts running at once and stops at the held encoding. The store is then swapped
    // while the save is still under way.
    auto saving = BookCatalogCache::save(catalogueReply(), {}, {.writeCurrentBook = true});
    core::BlobStores::setInstance(&other);
    pool.release();
    await(std::move(saving));
    core::BlobStores::setInstance(&blobs);
    // Neither store may hold the blob: the old one is no longer current, and the new one was not
    // there when the save began.
    EXPECT_FALSE(blob());
    EXPECT_FALSE(await(other.read(QString::fromLatin1(BookCatalogCache::kBlobKey))));
    EXPECT_FALSE(has(WordbookStorage::kCatalogFetchedDate));
}

TEST_F(BookCatalogCacheTest, ReadingFallsBackToTheLegacyCopy)
{
    // An absent `blob` means no entry, while an empty one is an entry of zero bytes. `duringWrite`
    // runs when the migration writes its blob, `stages` is the number read, and `legacyKept` tells
    // whether the old text survives.
    struct ReadCase
    {
        const char *name;
        std::optional<QByteArray> blob;
        std::optional<QString> legacy;
        std::function<void()> duringWrite;
        std::size_t stages;
        bool legacyKept;
    };
    // Legacy text is removed only once it has been migrated. Text that cannot be read as a list
    // stays where it is, and so does text that changed while the blob was being written.
    const ReadCase cases[] = {
        {"zero-byte blob, legacy text: migrated", QByteArray(), kLegacyCatalogue, {}, 1, false},
        {"no blob, legacy text: migrated", std::nullopt, kLegacyCatalogue, {}, 1, false},
        {"corrupt blob, legacy text: migrated", QByteArray("not gzip"), kLegacyCatalogue, {}, 1, false},
        {"corrupt blob, nothing else", QByteArray("not gzip"), std::nullopt, {}, 0, false},
        {"gzip of a stage that is not an object", core::Gzip::compress("[3]"), std::nullopt, {}, 0, false},
        {"legacy text that is not JSON", std::nullopt, QStringLiteral("[{oops"), {}, 0, true},
        {"legacy text that is not a list", std::nullopt, QStringLiteral(R"({"id":2})"), {}, 0, true},
        {"legacy text replaced meanwhile: the newer one stays", std::nullopt, kLegacyCatalogue,
         [] { AppStorage::setString(QString::fromLatin1(WordbookStorage::kAllBookList), QStringLiteral("[]")); }, 1,
         true},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(BookCatalogCache::kBlobKey);
        await(blobs.remove(key));
        if (c.blob) {
            // Done before the hook is set, so that `duringWrite` fires for the migration's write
            // and not for this one.
            ASSERT_TRUE(await(blobs.write(key, *c.blob)));
        }
        AppStorage::remove(QString::fromLatin1(WordbookStorage::kAllBookList));
        if (c.legacy)
            AppStorage::setString(QString::fromLatin1(WordbookStorage::kAllBookList), *c.legacy);
        blobs.afterWrite = c.duringWrite;

        EXPECT_EQ(await(BookCatalogCache::readCatalog()).size(), c.stages);
        // Without legacy text at the start nothing can be kept, so the expectation is then false
        // whatever `legacyKept` says.
        EXPECT_EQ(has(WordbookStorage::kAllBookList), c.legacy && c.legacyKept);
        blobs.afterWrite = nullptr;
        if (c.stages > 0) {
            // The blob now holds the legacy text itself, compressed.
            EXPECT_EQ(core::Gzip::decompress(*blob()), kLegacyCatalogue.toUtf8());
            // A second read has to come from the blob. In the replaced case the legacy entry is
            // now an empty list, so finding 初中 shows that the blob is preferred.
            EXPECT_EQ(await(BookCatalogCache::readCatalog()).front().name, QStringLiteral("初中"));
        }
    }
}

TEST_F(BookCatalogCacheTest, CurrentBookReadsNothingFromAnUnreadableEntry)
{
    // The book and its classify list are judged separately: an `autoId` of the wrong kind loses
    // the book but still gives {1, 2}.
    struct ClassifyCase
    {
        const char *stored;
        bool book;
        std::optional<std::vector<qint64>> classify;
    };
    // In the first list the entries that are not numbers are skipped, 12.0 becomes 12, and -4.7 is
    // cut towards zero to -4, where rounding down would give -5. A classify that is not a list
    // gives nothing at all.
    const ClassifyCase cases[] = {
        {R"({"autoId":101,"classify":[3,"x",12.0,-4.7,null]})", true, std::vector<qint64>{3, 12, -4}},
        {R"({"autoId":101,"classify":"3,12"})", true, std::nullopt},
        {R"({"autoId":101})", true, std::nullopt},
        {R"({"autoId":"x","classify":[1,2]})", false, std::vector<qint64>{1, 2}},
        {R"([1,2])", false, std::nullopt},
        {R"({"autoId":)", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const ClassifyCase &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        AppStorage::setString(QString::fromLatin1(WordbookStorage::kCurrentBook), stored);
        EXPECT_EQ(CurrentBookStore::read().has_value(), c.book);
        EXPECT_EQ(CurrentBookStore::readClassify(), c.classify);
        // Reading must not repair or delete the entry, so the raw text is still there afterwards.
        EXPECT_EQ(WordbookStorage::currentBook(), stored);
    }
    // A value of another kind under the key reads as nothing too.
    AppStorage::setInt(QString::fromLatin1(WordbookStorage::kCurrentBook), 7);
    EXPECT_FALSE(CurrentBookStore::read());
    EXPECT_FALSE(CurrentBookStore::readClassify());

    // Saved without a classify pair, none is read back.
    CurrentBookStore::save(catalogueBook(1, 11));
    EXPECT_EQ(CurrentBookStore::read(), catalogueBook(1, 11));
    EXPECT_FALSE(CurrentBookStore::readClassify());
    // `catalogueBook` fills only four fields, so the 24 keys show that unset fields are stored as
    // well. A field added to the saved book changes this number.
    EXPECT_EQ(Json::parse(WordbookStorage::currentBook()->toStdString()).size(), 24u);
}

TEST_F(BookCatalogCacheTest, TheDayIsTheUtcDate)
{
    const movra::test::ScopedTimeZone zone("Pacific/Kiritimati"); // UTC+14
    // One millisecond before midnight UTC on the 6th is 13:59:59.999 on the 7th at UTC+14, so the
    // local and the UTC date differ.
    const qint64 beforeMidnight =
        QDateTime(QDate(2025, 3, 6), QTime(23, 59, 59, 999), Qt::UTC).toMSecsSinceEpoch();
    platform::FakeClock clock(beforeMidnight);
    const platform::ScopedClock scoped(clock);
    // Already the 7th where the pupil is.
    ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(beforeMidnight).date(), QDate(2025, 3, 7));

    await(BookCatalogCache::save(catalogueReply(), {}, {.writeCurrentBook = true}));
    EXPECT_EQ(WordbookStorage::catalogFetchedDate(), QStringLiteral("2025-03-06"));
    EXPECT_TRUE(BookCatalogCache::isFetchedToday());

    // Two milliseconds later it is 00:00:00.001 on the 7th in UTC. The local date has not changed,
    // so only the UTC day can make the stored one out of date.
    clock.advance(std::chrono::milliseconds(2));
    EXPECT_EQ(BookCatalogCache::today(), QStringLiteral("2025-03-07"));
    EXPECT_FALSE(BookCatalogCache::isFetchedToday());
}

TEST_F(BookCatalogCacheTest, TheCleanersRemoveWhatTheCacheWrote)
{
    const char *const written[] = {WordbookStorage::kCurrentBook, WordbookStorage::kCatalogFetchedDate,
                                   WordbookStorage::kCatalogTopImage, WordbookStorage::kAllBookList};
    struct CleanerCase
    {
        const char *name;
        std::function<QCoro::Task<void>()> clean;
        bool topImageRemoved;
    };
    // The two cleaners differ only in the picture: login removes it, logout leaves it.
    const CleanerCase cases[] = {
        {"login", [] { return core::CacheCleaner::clearAccountCache(); }, true},
        {"logout", [] { return core::CacheCleaner::clearBusinessCache(); }, false},
    };
    for (const CleanerCase &c : cases) {
        SCOPED_TRACE(c.name);
        await(BookCatalogCache::save(catalogueReply(), {}, {.writeCurrentBook = true}));
        // Set after the save, because a full save removes the legacy copy and there would be
        // nothing left for the cleaner to remove.
        AppStorage::setString(QString::fromLatin1(WordbookStorage::kAllBookList), kLegacyCatalogue);
        for (const char *key : written)
            ASSERT_TRUE(has(key)) << key;
        ASSERT_TRUE(blob());

        await(c.clean());
        for (const char *key : written) {
            // The `string_view` makes this compare the key's text; two plain `const char *` would
            // compare addresses.
            const bool removed = key != std::string_view(WordbookStorage::kCatalogTopImage) || c.topImageRemoved;
            EXPECT_EQ(has(key), !removed) << key;
        }
        EXPECT_FALSE(blob());
        // Reading also looks at the legacy copy, so an empty result shows that neither source
        // survived the cleaning.
        EXPECT_TRUE(await(BookCatalogCache::readCatalog()).empty());
    }
}

} // namespace
} // namespace movra::features::wordbook
