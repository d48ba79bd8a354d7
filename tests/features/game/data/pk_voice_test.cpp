// playPkVoice over fake players: which source each address becomes, that
// nothing waits for the playback, and that a failed start is logged.

#include "features/game/data/pk_utils.h"

#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "core/logger/app_log_collector.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

// Records the addresses asked of the cache, and whether as cacheable.
class PkVoiceCacheProbe final : public vanto_audio::AudioCache
{
public:
    // One entry per request, in order, with the cacheable flag written as a prefix so a single
    // string comparison checks both.
    QStringList asked;
    QCoro::Task<std::optional<QString>> get(QString url, bool cacheable) override
    {
        asked << QStringLiteral("%1%2").arg(cacheable ? "cache " : "stream ", url);
        // No local copy is offered, so the player is expected to load the address itself, which is
        // what the load entries are compared with.
        co_return std::nullopt;
    }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

class PkVoiceTest : public ::testing::Test
{
protected:
    PkVoiceTest()
    {
        // The members below are already initialised when the constructor body runs, so the probe
        // and the log can be handed to the runtime here.
        runtime = vanto_audio::test::makeFakePlayerRuntime(cache, log, players);
        session = runtime->session(&owner);
    }

    // The log holds other player calls as well; only the load entries tell which source was
    // started.
    QStringList loads() const { return log->calls.filter(QStringLiteral("load ")); }

    // Declared ahead of the runtime and session, so it is destroyed after them and outlives the
    // session made for it.
    QObject owner;
    std::shared_ptr<PkVoiceCacheProbe> cache = std::make_shared<PkVoiceCacheProbe>();
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    std::shared_ptr<vanto_audio::AudioRuntime> runtime;
    std::shared_ptr<vanto_audio::AudioSession> session;
};

TEST_F(PkVoiceTest, AddressesBecomeCachedWordsOrAssets)
{
    // An empty address and a missing session are both ignored without an error.
    playPkVoice(session, QString());
    playPkVoice(nullptr, QStringLiteral("assets/mp3/game/right.mp3"));
    // Starts happen asynchronously, so pending work is run first; otherwise the empty check would
    // pass merely by being early.
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty());

    playPkVoice(session, QStringLiteral("https://cdn.example/apple.mp3"));
    // playPkVoice gives the caller nothing to wait for, so the test turns the event loop until the
    // load appears.
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() == 1; }));
    EXPECT_EQ(cache->asked, QStringList{QStringLiteral("cache https://cdn.example/apple.mp3")});
    EXPECT_TRUE(loads().front().startsWith(QStringLiteral("load https://cdn.example/apple.mp3")));

    playPkVoice(session, QStringLiteral("assets/mp3/game/right.mp3"));
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() == 2; }));
    EXPECT_TRUE(loads().back().startsWith(QStringLiteral("load assets/mp3/game/right.mp3")));
    EXPECT_EQ(cache->asked.size(), 1); // assets skip the cache
}

TEST_F(PkVoiceTest, AFailedStartIsLoggedNotThrown)
{
    // Must exist before the playback starts, or the failure message could be missed.
    const core::ScopedAppLogCapture captured;
    // Makes the fake player fail for exactly this source.
    log->failingSources << QStringLiteral("assets/mp3/game/missing.mp3");
    playPkVoice(session, QStringLiteral("assets/mp3/game/missing.mp3"));
    // The call above returned normally, so the log message is the only sign of the failure.
    ASSERT_TRUE(movra::test::runUntil([&] { return captured.messages().join(u'|').contains(u"playPkVoice 失败"); }))
        << captured.messages().join(u'|').toStdString();
}

} // namespace
} // namespace movra::features::game
