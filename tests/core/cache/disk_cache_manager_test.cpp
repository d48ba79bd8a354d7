#include "core/cache/disk_cache_manager.h"

#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace movra::core {
namespace {

// Answers every fetch with the same chunks; a chunk left empty fails the
// transfer at that point.
class ChunkFetcher final : public FileFetcher
{
public:
    QList<QByteArray> chunks;

    QCoro::Task<FetchedFile> fetch(QString, platform::HttpHeaders) override
    {
        FetchedFile fetched;
        fetched.validTillMs = 4'000'000'000'000;
        fetched.fileExtension = QStringLiteral(".bin");
        auto next = std::make_shared<qsizetype>(0);
        fetched.nextChunk = [chunks = chunks, next]() -> QCoro::Task<std::optional<QByteArray>> {
            if (*next == chunks.size())
                co_return std::nullopt;
            const QByteArray chunk = chunks.at((*next)++);
            if (chunk.isEmpty())
                throw std::runtime_error("connection reset");
            co_return chunk;
        };
        co_return fetched;
    }
};

class DiskCacheManagerTest : public ::testing::Test
{
protected:
    DiskCacheManager::Config config()
    {
        DiskCacheManager::Config c;
        c.key = QStringLiteral("test_cache");
        c.fetcher = fetcher;
        c.baseFolder = folder.path();
        return c;
    }

    QTemporaryDir folder;
    std::shared_ptr<ChunkFetcher> fetcher = std::make_shared<ChunkFetcher>();
};

// Several megabytes arrive in pieces: the file holds them all, in order.
TEST_F(DiskCacheManagerTest, ALargeDownloadIsStoredWholeAndInOrder)
{
    QByteArray expected;
    for (char fill : {'a', 'b', 'c', 'd', 'e'}) {
        fetcher->chunks << QByteArray(700 * 1024, fill);
        expected += fetcher->chunks.back();
    }
    DiskCacheManager cache(config());
    const CachedFile stored = movra::test::await(cache.downloadFile(QStringLiteral("https://cdn.example/a")));
    QFile file(stored.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == expected);
    EXPECT_EQ(cache.entryCount(), 1);
}

// A transfer that breaks after the first megabyte leaves neither a file nor
// an entry behind.
TEST_F(DiskCacheManagerTest, ABrokenDownloadLeavesNothing)
{
    fetcher->chunks = {QByteArray(1200 * 1024, 'a'), QByteArray(300 * 1024, 'b'), QByteArray()};
    DiskCacheManager cache(config());
    EXPECT_THROW(movra::test::await(cache.downloadFile(QStringLiteral("https://cdn.example/a"))), std::runtime_error);
    EXPECT_EQ(cache.entryCount(), 0);
    // The temporary file is dropped by the writer's worker.
    const QDir cacheFolder(folder.filePath(QStringLiteral("test_cache")));
    const auto onlyTheIndexLeft = [&] {
        const QStringList files = cacheFolder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        return std::all_of(files.begin(), files.end(),
                           [](const QString &name) { return name.startsWith(QLatin1String("index.db")); });
    };
    EXPECT_TRUE(movra::test::runUntil(onlyTheIndexLeft))
        << cacheFolder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

// A file that cannot be stored (a folder holds its name) fails the
// download; nothing is listed.
TEST_F(DiskCacheManagerTest, AFileThatCannotBeStoredFailsTheDownload)
{
    fetcher->chunks = {QByteArray(64 * 1024, 'a')};
    const QString url = QStringLiteral("https://cdn.example/a");
    const QDir cacheFolder(folder.filePath(QStringLiteral("test_cache")));
    ASSERT_TRUE(cacheFolder.mkpath(DiskCacheManager::fileKeyOf(url) + QStringLiteral(".bin/taken")));
    DiskCacheManager cache(config());
    EXPECT_THROW(movra::test::await(cache.downloadFile(url)), std::runtime_error);
    EXPECT_EQ(cache.entryCount(), 0);
}

} // namespace
} // namespace movra::core
