#include "core/mpv/mpv_library.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/stand_in_audio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace movra::vanto_audio {
namespace {

// The real libmpv players with the null audio output, the real cache and
// the stand-in.
class AudioEngineMpvTest : public ::testing::Test
{
protected:
    AudioEngineMpvTest()
    {
        AudioRuntime::Options options;
        options.adapter = std::make_shared<SystemAudioAdapter>(std::make_shared<AudioSessionPlatformAdapter>(), false);
        options.cache = cache;
        options.allowLoopbackHttp = true;
        options.playerFactory = [this] {
            ++playersMade;
            AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<MpvMediaPlayer>(
                std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
            playerOptions.onRequest = [this](const AudioRequest &request) { played << sourceText(request.source); };
            return AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = AudioRuntime::create(std::move(options));
    }

    PlayResult playAndWait(AudioRequest request)
    {
        return movra::test::await(runtime->session(this)->playRequestAndWait(std::move(request)));
    }
    static QString fixture(const char *name)
    {
        return QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/") + QString::fromLatin1(name);
    }

    QTemporaryDir folder;
    std::shared_ptr<AudioCacheService> cache = std::make_shared<AudioCacheService>(nullptr, folder.path());
    test::StandInAudio standIn;
    QStringList played;
    int playersMade = 0;
    AudioRuntime::Ptr runtime;
};

bool libmpvMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libmpv.so");
}

// Nothing links libmpv: it comes into the process with the first playback.
// The case runs in a process of its own (re-executed, not forked), where no
// earlier test has played.
TEST_F(AudioEngineMpvTest, LibmpvIsOpenedByTheFirstPlayback)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstPlayback = [this] {
        const auto end = [](const char *what, int code) {
            std::fprintf(stderr, "%s\n", what);
            std::fflush(stderr);
            std::_Exit(code);
        };
        if (core::MpvLibrary::isLoaded() || libmpvMapped())
            end("libmpv was there before any playback", 1);
        runtime->session(this);
        MpvMediaPlayer idle(std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
        if (core::MpvLibrary::isLoaded() || libmpvMapped())
            end("a session or an idle player opened libmpv", 1);
        if (playAndWait({FileAudioSource{fixture("apple.mp3")}, AudioPurpose::word}) != PlayResult::completed)
            end("the first playback did not complete", 1);
        if (!core::MpvLibrary::isLoaded() || !libmpvMapped())
            end("the first playback did not open libmpv", 1);
        end("opened by the first playback", 0);
    };
    EXPECT_EXIT(firstPlayback(), ::testing::ExitedWithCode(0), "opened by the first playback");
}

TEST_F(AudioEngineMpvTest, AWordIsDownloadedThenPlayedFromTheFile)
{
    const QString url = standIn.url("apple.mp3");
    EXPECT_EQ(playAndWait({UrlAudioSource{url}, AudioPurpose::word}), PlayResult::completed);
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played.front().startsWith(folder.path())) << played.front().toStdString();
    EXPECT_EQ(standIn.requestsFor("apple.mp3"), 1);
    EXPECT_EQ(runtime->session(this)->snapshot().status, AudioSessionStatus::completed);
    EXPECT_TRUE(runtime->session(this)->snapshot().duration.has_value());
}

TEST_F(AudioEngineMpvTest, ASentencePlaysFromTheNetworkWhileItIsWarmed)
{
    const QString url = standIn.url("i_like_apples.mp3");
    EXPECT_EQ(playAndWait({UrlAudioSource{url}, AudioPurpose::sentence}), PlayResult::completed);
    EXPECT_EQ(played, QStringList{url});
    ASSERT_TRUE(movra::test::runUntil([&] { return cache->manager().entryCount() == 1; }, 10'000));
    // The next time it comes from the file.
    EXPECT_EQ(playAndWait({UrlAudioSource{url}, AudioPurpose::sentence}), PlayResult::completed);
    EXPECT_TRUE(played.back().startsWith(folder.path()));
}

TEST_F(AudioEngineMpvTest, AFileAndAnAssetReachCompleted)
{
    EXPECT_EQ(playAndWait({FileAudioSource{fixture("banana.mp3")}, AudioPurpose::recording}), PlayResult::completed);
    EXPECT_EQ(playAndWait({AssetAudioSource{QStringLiteral("assets/mp3/apple.mp3")}, AudioPurpose::feedback}),
              PlayResult::completed);
    EXPECT_EQ(playAndWait({AssetAudioSource{QStringLiteral("assets/mp3/missing.mp3")}, AudioPurpose::feedback}),
              PlayResult::failed);
}

TEST_F(AudioEngineMpvTest, RandomBytesFailAndTheNextRequestPlaysOnANewPlayer)
{
    const QString noise = folder.filePath(QStringLiteral("noise.mp3"));
    {
        QFile file(noise);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(32 * 1024, '\0');
        QRandomGenerator generator(7);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        file.write(bytes);
    }
    EXPECT_EQ(playAndWait({FileAudioSource{noise}, AudioPurpose::recording}), PlayResult::failed);
    EXPECT_EQ(runtime->session(this)->snapshot().status, AudioSessionStatus::failed);
    EXPECT_TRUE(runtime->needsPlayerReset());
    EXPECT_EQ(playAndWait({FileAudioSource{fixture("apple.mp3")}, AudioPurpose::recording}), PlayResult::completed);
    EXPECT_EQ(playersMade, 2);
}

// Stops that overlap (a new request stops the player twice while a file
// plays) all end with the one end of the file; none waits for the limit.
TEST_F(AudioEngineMpvTest, OverlappingStopsAllEndWithTheFile)
{
    MpvMediaPlayer player(std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
    movra::test::await(player.load(FileAudioSource{fixture("i_like_apples.mp3")}, {}));
    movra::test::await(player.play());
    ASSERT_TRUE(player.isPlaying());
    int ended = 0;
    auto stopOnce = [&]() -> QCoro::Task<void> {
        co_await player.stop();
        ++ended;
    };
    stopOnce();
    stopOnce();
    stopOnce();
    EXPECT_TRUE(movra::test::runUntil([&] { return ended == 3; }, 4'000)) << ended << " of 3 stops ended";
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.processingState(), AudioProcessingState::idle);
}

// A stop's waiter that loads the next file at once, from inside the end of
// the stopped one: that end is not taken for the new load.
TEST_F(AudioEngineMpvTest, AFileLoadedRightAfterAStopOpens)
{
    MpvMediaPlayer player(std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
    movra::test::await(player.load(FileAudioSource{fixture("i_like_apples.mp3")}, {}));
    movra::test::await(player.play());
    ASSERT_TRUE(player.isPlaying());
    // Named before the co_await: GCC 12 destroys braced temporaries inside
    // one twice.
    const AudioSource next = FileAudioSource{fixture("apple.mp3")};
    auto stopThenLoad = [&]() -> QCoro::Task<void> {
        co_await player.stop();
        auto loading = player.load(next, std::nullopt);
        co_await std::move(loading);
    };
    EXPECT_NO_THROW(movra::test::await(stopThenLoad()));
    EXPECT_EQ(player.processingState(), AudioProcessingState::ready);
}

// A stop sent while a file still opens, before libmpv has started it: libmpv
// then drops the file without a start or an end, and neither the load nor
// the stop waits for an end that never comes. Once on a fresh handle and
// once on a handle that has opened and stopped a file.
TEST_F(AudioEngineMpvTest, AStopWhileAFileOpensEndsBothTheLoadAndTheStop)
{
    MpvMediaPlayer player(std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
    const AudioSource file = FileAudioSource{fixture("apple.mp3")};
    for (const char *handle : {"fresh", "used"}) {
        SCOPED_TRACE(handle);
        bool loadEnded = false;
        bool stopEnded = false;
        auto loading = [&]() -> QCoro::Task<void> {
            try {
                co_await player.load(file, std::nullopt);
            } catch (const std::exception &) {
            }
            loadEnded = true;
        };
        auto stopping = [&]() -> QCoro::Task<void> {
            co_await player.stop();
            stopEnded = true;
        };
        loading();
        stopping();
        EXPECT_TRUE(movra::test::runUntil([&] { return loadEnded && stopEnded; }, 4'000))
            << "load ended " << loadEnded << ", stop ended " << stopEnded;
        // The player takes the next file.
        EXPECT_NO_THROW(movra::test::await(player.load(file, std::nullopt)));
        movra::test::await(player.stop());
    }
}

// A file that cannot open ends at once, and its waiter drops the player
// (as the runtime replaces a player after a failure) from inside that end:
// the player's libmpv handle goes while its events are read, and no event
// of the gone handle is read after.
TEST_F(AudioEngineMpvTest, APlayerDroppedFromTheEndOfItsOwnFileReadsNoMoreOfItsEvents)
{
    auto player = std::make_unique<MpvMediaPlayer>(std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
    const AudioSource missing = FileAudioSource{folder.filePath(QStringLiteral("missing.mp3"))};
    bool dropped = false;
    auto loadThenDrop = [&]() -> QCoro::Task<void> {
        try {
            co_await player->load(missing, std::nullopt);
        } catch (const std::exception &) {
        }
        player.reset();
        dropped = true;
    };
    loadThenDrop();
    EXPECT_TRUE(movra::test::runUntil([&] { return dropped; }, 4'000));
    // The next player plays.
    EXPECT_EQ(playAndWait({FileAudioSource{fixture("apple.mp3")}, AudioPurpose::word}), PlayResult::completed);
}

} // namespace
} // namespace movra::vanto_audio
