/*
 * Constructing the fixture points AppStorage at a JSON file in the temporary folder, builds the
 * runtime around the pass-through cache and opens one session keyed by the address of `owner`.
 * Everything the fake players are asked to do goes to one shared log, and the load and wait
 * helpers read that log, not the players. The video engine stands apart from the runtime: a test
 * feeds it states through report() and reads the commands it was given from `calls`.
 */
#pragma once

// What the listen sessions' tests share: a runtime of fake players over a
// cache that keeps nothing, the preferences in a temporary folder, the
// process clock faked, the clips loaded read back as "name@start", and a
// video engine the test drives by hand.

#include "core/storage/app_storage.h"
#include "core/video/video_engine.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::listen_test {

// Every lookup finishes at once with nullopt, whatever the key, so no test can get a hit left by
// an earlier load.
class ListenPassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// Records what the session asks; the test sets the state it reports.
class ScriptedVideoEngine final : public core::VideoEngine
{
public:
    core::VideoPlaybackState playbackState() const override { return state_; }
    QCoro::Task<void> setDataSource(QString) override { co_return; }
    // Commands only add to `calls` and leave state_ alone: after play() the engine still reports
    // the old state until the test calls report().
    QCoro::Task<void> play() override
    {
        calls << QStringLiteral("play");
        co_return;
    }
    QCoro::Task<void> pause() override
    {
        calls << QStringLiteral("pause");
        co_return;
    }
    QCoro::Task<void> seekTo(platform::Millis position) override
    {
        calls << QStringLiteral("seek %1").arg(position.count());
        co_return;
    }
    QCoro::Task<void> setPlaybackSpeed(double factor) override
    {
        calls << QStringLiteral("speed %1").arg(factor);
        co_return;
    }
    QCoro::Task<void> dispose() override { co_return; }
    core::VideoController *frameSource() const override { return nullptr; }

    // All five fields are written before the signal, so a slot that reads playbackState() sees the
    // new state whole. Leaving out `completed` sets it back to false, and the default duration is
    // 61.5 seconds.
    void report(bool playing, qint64 positionMs, bool completed = false, qint64 durationMs = 61'500)
    {
        state_.isInitialized = true;
        state_.isPlaying = playing;
        state_.isCompleted = completed;
        state_.position = platform::Millis(positionMs);
        state_.duration = platform::Millis(durationMs);
        emit playbackStateChanged();
    }

    QStringList calls;

private:
    core::VideoPlaybackState state_;
};

class ListenSessionFixture : public ::testing::Test
{
protected:
    ListenSessionFixture()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<ListenPassThroughCache>(), log, players);
        // The address of `owner` is the key, and disposeSession() in the destructor must get the
        // same one; the value of the int is not used.
        session = runtime->session(&owner);
    }
    ~ListenSessionFixture() override
    {
        runtime->disposeSession(&owner);
        core::AppStorage::resetForTests();
    }

    vanto_audio::test::FakeMediaPlayer *latest() const { return players.empty() ? nullptr : players.back(); }
    bool sounding() const { return session->snapshot().status == vanto_audio::AudioSessionStatus::playing; }
    // "ch@3000": the clip's name and the start asked for.
    QStringList loads() const
    {
        QStringList out;
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")))
                out << call.mid(5)
                           .remove(QStringLiteral("https://a/"))
                           .remove(QStringLiteral(".mp3"))
                           .replace(QStringLiteral(" at "), QStringLiteral("@"));
        return out;
    }
    QStringList playerCalls(const QString &prefix) const
    {
        // The prefix goes into the pattern unescaped, so characters such as "." or "(" keep their
        // regular expression meaning.
        return log->calls.filter(QRegularExpression(QStringLiteral("^") + prefix));
    }
    void waitLoads(int n)
    {
        // `n` counts all loads since the fixture was made, not new ones, and more than `n` also
        // passes. The loads seen so far are printed on a timeout.
        ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() >= n; }, 10'000))
            << loads().join(' ').toStdString();
    }
    void waitSounding()
    {
        ASSERT_TRUE(movra::test::runUntil([this] { return sounding(); }, 10'000)) << loads().join(' ').toStdString();
    }
    void storeSetting(const QString &json)
    {
        core::AppStorage::setString(QStringLiteral("PAGE_FAST_SENTENCE_MENU_SETTING"), json);
    }
    QJsonObject storedSetting() const
    {
        // A key that was never stored, or text that is not a JSON object, gives an empty object.
        return QJsonDocument::fromJson(core::AppStorage::getString(QStringLiteral("PAGE_FAST_SENTENCE_MENU_SETTING"))
                                           .value_or(QString())
                                           .toUtf8())
            .object();
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Must stay below `clock`, which it refers to: members are built in this order and destroyed
    // in reverse.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    // Plain pointers that own nothing; latest() takes the last one as the newest player.
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
};

} // namespace movra::features::sentence::listen_test
