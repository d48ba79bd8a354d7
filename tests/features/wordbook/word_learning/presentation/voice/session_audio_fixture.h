#pragma once

// An audio runtime over the engine's fake player and a fake clock for the
// word-learning sessions: a test plays each clip to its end by hand and
// reads which sources were loaded, in order.

#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook::test {

// The source text of a "man" voice clip.
inline QString manVoiceClip(const QString &name) { return QStringLiteral("assets/man/%1.mp3").arg(name); }

class PassThroughWordCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

class SessionAudioFixture : public ::testing::Test
{
protected:
    SessionAudioFixture()
    {
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<PassThroughWordCache>(), log, players);
        session = runtime->session(&owner);
    }

    vanto_audio::test::FakeMediaPlayer *player() const { return players.back(); }

    // The sources loaded so far, in order.
    QStringList loads() const
    {
        QStringList sources;
        for (const QString &call : log->calls) {
            if (call.startsWith(QLatin1String("load ")))
                sources << call.mid(5).section(QLatin1Char(' '), 0, 0);
        }
        return sources;
    }

    // Waits for the next clip to start; true when it is `source`.
    bool startsNext(const QString &source)
    {
        const bool started = movra::test::runUntil([&] {
            return loads().size() > heard && session->snapshot().status == vanto_audio::AudioSessionStatus::playing;
        });
        if (!started) {
            ADD_FAILURE() << "no clip started; expected " << source.toStdString();
            return false;
        }
        const QString next = loads().at(heard++);
        EXPECT_EQ(next, source);
        return next == source;
    }
    // The next clip starts, is `source`, and plays to its end.
    bool playsThrough(const QString &source)
    {
        if (!startsNext(source))
            return false;
        player()->finish();
        movra::test::processPending();
        return true;
    }
    // The next clip is `source`, and its load fails.
    bool failsNext(const QString &source)
    {
        if (!movra::test::runUntil([&] { return loads().size() > heard; })) {
            ADD_FAILURE() << "no clip loaded; expected " << source.toStdString();
            return false;
        }
        const QString next = loads().at(heard++);
        EXPECT_EQ(next, source);
        movra::test::processPending();
        return next == source;
    }
    // Nothing further was loaded.
    bool nothingMorePlays()
    {
        movra::test::processPending();
        return loads().size() == heard;
    }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    qsizetype heard = 0;
};

} // namespace movra::features::wordbook::test
