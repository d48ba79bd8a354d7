#include "vanto_audio/src/audio/audio_cache_file_service.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include "core/auth/disk_cache_registry.h"
#include "platform/async/clock.h"
#include "platform/http/http_headers.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/fake_media_player.h"
#include "tests/vanto_audio/stand_in_audio.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

class AudioCacheServiceTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // Each test gets its own temporary folder. It is declared before the cache, so it is there
    // when the cache is built and removed after this pointer is released.
    std::shared_ptr<AudioCacheService> cache = std::make_shared<AudioCacheService>(nullptr, folder.path());
    test::StandInAudio standIn;

    std::optional<QString> getWord(const char *file)
    {
        return movra::test::await(cache->get(standIn.url(file), true));
    }
    // Gives the lifetime the index recorded, in whole seconds counted from the given fetch time,
    // or -1 without an entry. An entry that is stale at once gives 0, so the two cases stay apart.
    qint64 validForSeconds(const char *file, qint64 fetchedAtMs)
    {
        const auto entry = cache->manager().fileFromCache(standIn.url(file));
        return entry ? (entry->validTillMs - fetchedAtMs) / 1000 : -1;
    }
};

TEST_F(AudioCacheServiceTest, ValidityTable)
{
    struct Case
    {
        const char *name;
        Json headers;
        qint64 seconds;
    };
    // Age is taken off max-age: 600 - 100 leaves 500, while 600 - 900 stops at 0 and does not go
    // negative. The Expires date lies one hour after the fixed arrival time, which gives 3600. An
    // Expires that is no date falls back to one day, 86400 seconds.
    const Case cases[] = {
        {"max-age 600, age 100", {{"Cache-Control", "max-age=600"}, {"Age", "100"}}, 500},
        {"max-age 600, age 900: stale at once", {{"Cache-Control", "max-age=600"}, {"Age", "900"}}, 0},
        {"no-cache wins over max-age", {{"Cache-Control", "no-cache, max-age=600"}}, 0},
        {"quoted max-age", {{"Cache-Control", "max-age=\"600\""}}, 600},
        {"a bad max-age is skipped", {{"Cache-Control", "max-age=soon, max-age=60"}}, 60},
        {"no headers: one day", Json::object(), 86'400},
        {"expires 0: one day", {{"Expires", "0"}}, 86'400},
        {"expires date", {{"Expires", "Wed, 15 Nov 2023 22:13:20 GMT"}}, 3600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One fixed arrival time: 2023-11-15 21:13:20 UTC.
        platform::FakeClock clock(1'700'082'800'000);
        platform::ScopedClock useClock(clock);
        // Without this, an entry still fresh from the case before would be served and the new
        // headers would never be fetched.
        cache->manager().emptyCache();
        standIn.setRule("apple.mp3", {{"headers", c.headers}});
        ASSERT_TRUE(getWord("apple.mp3"));
        EXPECT_EQ(validForSeconds("apple.mp3", clock.epochMs()), c.seconds);
    }
}

TEST_F(AudioCacheServiceTest, ExtensionTable)
{
    struct Case
    {
        const char *type;
        const char *url;
        const char *expected;
    };
    // A known content type decides, whatever its case or parameters. An unspecific or missing one
    // leaves it to the suffix of the address, in lower case and without the query, and .file is
    // the last resort.
    const Case cases[] = {
        {"audio/mpeg; charset=binary", "https://cdn.example/a", ".mp3"},
        {"AUDIO/X-WAV", "https://cdn.example/a", ".wav"},
        {"application/octet-stream", "https://cdn.example/WORD.MP3", ".mp3"},
        {"", "https://cdn.example/a.flac?x=1", ".flac"},
        {"text/plain", "https://cdn.example/a", ".file"},
    };
    for (const Case &c : cases) {
        platform::HttpHeaders headers;
        if (*c.type)
            headers.set("content-type", c.type);
        EXPECT_EQ(AudioCacheFileService::fileExtension(headers, QUrl(QString::fromLatin1(c.url))),
                  QString::fromLatin1(c.expected))
            << c.type << " " << c.url;
    }
}

TEST_F(AudioCacheServiceTest, FileNamesComeFromAHashOfTheAddress)
{
    const auto file = getWord("apple.mp3");
    ASSERT_TRUE(file);
    EXPECT_EQ(QFileInfo(*file).fileName(),
              core::DiskCacheManager::fileKeyOf(standIn.url("apple.mp3")) + QStringLiteral(".mp3"));
    EXPECT_TRUE(QFileInfo(*file).absolutePath().startsWith(folder.path()));
    // Fresh: served from the file without a new request.
    EXPECT_EQ(getWord("apple.mp3"), file);
    EXPECT_EQ(standIn.requestsFor("apple.mp3"), 1);
}

// A file answered from memory is fetched again once it is gone or no
// longer good, however that happened.
TEST_F(AudioCacheServiceTest, ARememberedFileIsFetchedAgainOnceItIsGone)
{
    struct Case
    {
        const char *name;
        std::function<void(AudioCacheService &, const QString &url, const QString &file, platform::FakeClock &)>
            change;
    };
    // Each change makes the remembered file unusable in a different way. The 48 hours of the last
    // one go past the one day that an answer without caching headers gets.
    const Case cases[] = {
        {"removed from the disk behind the index",
         [](AudioCacheService &, const QString &, const QString &file, platform::FakeClock &) { QFile::remove(file); }},
        {"evicted after it would not play",
         [](AudioCacheService &cache, const QString &url, const QString &, platform::FakeClock &) { cache.evict(url); }},
        {"emptied through the index",
         [](AudioCacheService &cache, const QString &, const QString &, platform::FakeClock &) {
             cache.manager().emptyCache();
         }},
        {"expired",
         [](AudioCacheService &, const QString &, const QString &, platform::FakeClock &clock) { clock.advance(48h); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeClock clock;
        platform::ScopedClock useClock(clock);
        cache->manager().emptyCache();
        // Resets the count for each case, so the first fetch is request 1 and the fetch after the
        // change is request 2.
        standIn.server->clearCalls();
        const auto file = getWord("apple.mp3");
        ASSERT_TRUE(file);
        ASSERT_EQ(getWord("apple.mp3"), file); // now from memory
        ASSERT_EQ(standIn.requestsFor("apple.mp3"), 1);
        c.change(*cache, standIn.url("apple.mp3"), *file, clock);
        // The folder's change may take an event loop turn to be seen.
        EXPECT_TRUE(movra::test::runUntil([&] {
            // A remembered path may still come back at first; its file is gone, so its size is 0
            // and the poll goes on. The count must be exactly 2, so fetching again on every get
            // would fail as well.
            const auto again = getWord("apple.mp3");
            return again && QFileInfo(*again).size() > 0 && standIn.requestsFor("apple.mp3") == 2;
        })) << standIn.requestsFor("apple.mp3") << " requests";
    }
}

TEST_F(AudioCacheServiceTest, TwoConcurrentGetsMakeOneRequest)
{
    standIn.setRule("banana.mp3", {{"delayMs", 200}});
    // The lambda captures nothing and takes its arguments by value, so they live in the
    // coroutine's own frame across each co_await.
    auto both = [](std::shared_ptr<AudioCacheService> cache, QString url) -> QCoro::Task<bool> {
        // QCoro tasks start when they are called, so both gets are under way before the first
        // co_await. The 200 ms delay keeps the download open for the second to join.
        auto first = cache->get(url, true);
        auto second = cache->get(url, true);
        const auto a = co_await std::move(first);
        const auto b = co_await std::move(second);
        co_return a && b && *a == *b;
    };
    EXPECT_TRUE(movra::test::await(both(cache, standIn.url("banana.mp3"))));
    EXPECT_EQ(standIn.requestsFor("banana.mp3"), 1);
}

TEST_F(AudioCacheServiceTest, AGetWaitingWhenClearStartsGivesNone)
{
    standIn.setRule("banana.mp3", {{"delayMs", 300}});
    auto race = [](std::shared_ptr<AudioCacheService> cache, QString url) -> QCoro::Task<bool> {
        auto waiting = cache->get(url, true);
        // The download is still waiting for its delayed answer here. clear() must block new gets
        // at once, before it is awaited, and the running get must end without a file even though
        // its one request was sent.
        auto clearing = cache->clear();
        EXPECT_TRUE(cache->isClearing());
        EXPECT_FALSE(co_await cache->get(url, true)); // blocked while clearing
        const auto result = co_await std::move(waiting);
        co_await std::move(clearing);
        co_return !result.has_value();
    };
    EXPECT_TRUE(movra::test::await(race(cache, standIn.url("banana.mp3"))));
    EXPECT_EQ(standIn.requestsFor("banana.mp3"), 1);
    EXPECT_EQ(cache->manager().entryCount(), 0); // cleared after the download ended
}

TEST_F(AudioCacheServiceTest, NoStoreRemovesTheEntry)
{
    // no-cache stores the file but makes it stale at once, so the second get has to ask the server
    // again and meets the no-store answer.
    standIn.setRule("apple.mp3", {{"headers", {{"Cache-Control", "no-cache"}}}});
    ASSERT_TRUE(getWord("apple.mp3"));
    ASSERT_EQ(cache->manager().entryCount(), 1);
    standIn.setRule("apple.mp3", {{"headers", {{"Cache-Control", "no-store"}}}});
    EXPECT_FALSE(getWord("apple.mp3"));
    EXPECT_EQ(cache->manager().entryCount(), 0);
}

TEST_F(AudioCacheServiceTest, NotModifiedKeepsTheFileAndTheSentEtag)
{
    standIn.setRule("apple.mp3", {{"headers", {{"Cache-Control", "no-cache"}, {"ETag", "\"v1\""}}}});
    const auto first = getWord("apple.mp3");
    ASSERT_TRUE(first);
    // The stale entry is checked with the server, which answers 304 with an empty ETag. The same
    // file is returned and the stored tag "v1" must not be overwritten by the empty one.
    standIn.setRule("apple.mp3", {{"status", 304}, {"headers", {{"Cache-Control", "max-age=60"}, {"ETag", ""}}}});
    EXPECT_EQ(getWord("apple.mp3"), first);
    EXPECT_EQ(standIn.status("apple.mp3"), 304);
    EXPECT_EQ(cache->manager().fileFromCache(standIn.url("apple.mp3"))->eTag, QByteArray("\"v1\""));

    // A 202 counts as a delivered file, while a 500 gives none.
    standIn.setRule("banana.mp3", {{"status", 202}});
    EXPECT_TRUE(getWord("banana.mp3"));
    standIn.setRule("i_like_apples.mp3", {{"status", 500}});
    EXPECT_FALSE(getWord("i_like_apples.mp3"));
}

TEST_F(AudioCacheServiceTest, SignOutEmptiesIt)
{
    ASSERT_TRUE(getWord("apple.mp3"));
    // The registry is shared by the whole process, so it is emptied before the test and again
    // afterwards, which keeps this cache out of other tests' sign-outs.
    core::DiskCacheRegistry::resetForTests();
    AudioCacheService::registerForSignOut(cache);
    movra::test::await(core::DiskCacheRegistry::clearAll());
    EXPECT_EQ(cache->manager().entryCount(), 0);
    // The server would still deliver this file, yet this get, which passes false where the others
    // pass true, must give nothing.
    EXPECT_FALSE(movra::test::await(cache->get(standIn.url("apple.mp3"), false)));
    core::DiskCacheRegistry::resetForTests();
}

// The runtime over the real cache and a fake player.
class CachedRuntimeTest : public AudioCacheServiceTest
{
protected:
    CachedRuntimeTest()
    {
        AudioRuntime::Options options;
        options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
        options.cache = cache;
        options.allowLoopbackHttp = true;
        // Every player the runtime asks for writes to the fixture's one log, so a test can read
        // what was loaded whichever player did it.
        options.playerFactory = [this] {
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<test::FakeMediaPlayer>(log);
            return AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = AudioRuntime::create(std::move(options));
    }

    // Keeps the session alive in the coroutine frame until playRequest is done. The true result
    // only says that this point was reached; whether something was played is read from the log.
    QCoro::Task<bool> startOn(AudioRequest request)
    {
        auto session = runtime->session(this);
        co_await session->playRequest(std::move(request));
        co_return true;
    }

    std::shared_ptr<test::FakeMediaPlayer::Log> log = std::make_shared<test::FakeMediaPlayer::Log>();
    AudioRuntime::Ptr runtime;
};

TEST_F(CachedRuntimeTest, NoStoreWordPlaysFromTheNetwork)
{
    standIn.setRule("apple.mp3", {{"headers", {{"Cache-Control", "no-store"}}}});
    const QString url = standIn.url("apple.mp3");
    ASSERT_TRUE(movra::test::await(startOn({UrlAudioSource{url}, AudioPurpose::word})));
    // The player was given the address itself and not the path of a cached file, starting at
    // position 0.
    EXPECT_TRUE(log->calls.contains(QStringLiteral("load %1 at 0").arg(url)));
    EXPECT_EQ(cache->manager().entryCount(), 0);
}

TEST_F(CachedRuntimeTest, LocalAndAssetPathsNeverTouchTheCache)
{
    ASSERT_TRUE(movra::test::await(startOn({FileAudioSource{QStringLiteral("/tmp/recording.wav")}, AudioPurpose::recording})));
    ASSERT_TRUE(movra::test::await(startOn({AssetAudioSource{QStringLiteral("assets/mp3/ding.mp3")}, AudioPurpose::feedback})));
    EXPECT_TRUE(standIn.server->calls().empty());
    EXPECT_EQ(cache->manager().entryCount(), 0);
    EXPECT_FALSE(AudioCacheService::qualifies(QStringLiteral("assets/mp3/ding.mp3")));
    EXPECT_FALSE(AudioCacheService::qualifies(QStringLiteral("/tmp/recording.wav")));
    EXPECT_FALSE(AudioCacheService::qualifies(QStringLiteral("file:///tmp/recording.wav")));
}

} // namespace
} // namespace movra::vanto_audio
