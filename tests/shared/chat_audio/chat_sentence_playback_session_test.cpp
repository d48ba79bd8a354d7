/*
 * Drives ChatSentencePlaybackSession on a runtime with fake players and a fake clock. A play()
 * call either uses the address it is given or asks the resolver for one, reports a resolved
 * address through the callback, and then loads it; stateChanged marks the sentence while it
 * sounds. The tests collect the outcome in a Seen object, turn the event loop with runUntil, and
 * end a sentence with finish() on the fake player. They check how each way of ending maps to
 * completed, interrupted or failed, and that the state returns to idle.
 */
#include "shared/chat_audio/chat_sentence_playback_session.h"

#include "tests/support/test_support.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using vanto_audio::AudioSession;
using vanto_audio::PlayResult;
using vanto_audio::test::FakeMediaPlayer;
using vanto_audio::test::see;
using vanto_audio::test::Seen;

// Notes each URL it is asked for and answers with a miss. `asked` thus shows which addresses went
// through the cache, while the player is still given the original address.
class ChatAudioRecordingCache final : public vanto_audio::AudioCache
{
public:
    QStringList asked;
    QCoro::Task<std::optional<QString>> get(QString url, bool) override
    {
        asked << url;
        co_return std::nullopt;
    }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

class ChatSentencePlaybackSessionTest : public ::testing::Test
{
protected:
    ChatSentencePlaybackSessionTest()
    {
        runtime = vanto_audio::test::makeFakePlayerRuntime(cache, log, players);
        session = runtime->session(&owner);
        playback = std::make_unique<ChatSentencePlaybackSession>(session);
        // Writes each state change as the index, with "+" while playing: "3+" is sentence 3
        // sounding and "-1" is idle.
        QObject::connect(playback.get(), &ChatSentencePlaybackSession::stateChanged, [this] {
            marks << QStringLiteral("%1%2").arg(playback->playingIndex()).arg(playback->playing() ? "+" : "");
        });
    }

    // The most recently added player. back() needs a non-empty list, and one test calls this
    // before any play, so the runtime must have made a player by the end of the constructor.
    FakeMediaPlayer *player() const { return players.back(); }
    QStringList loads() const { return log->calls.filter(QStringLiteral("load ")); }

    // A resolver that answers when the test completes its slot.
    ChatSentencePlaybackSession::AddressResolver heldResolver(vanto_audio::AudioSlot<QString> slot)
    {
        return [this, slot](QString content) -> QCoro::Task<QString> {
            resolved << content;
            // A lambda's captures live in the lambda object, not in the coroutine's frame. The
            // local copy keeps the slot valid through the wait even if the resolver is destroyed
            // meanwhile.
            auto waiting = slot;
            co_return co_await waiting.wait();
        };
    }
    ChatSentencePlaybackSession::AddressResolver fixedResolver(QString address)
    {
        return [this, address](QString content) -> QCoro::Task<QString> {
            resolved << content;
            co_return address;
        };
    }
    ChatSentencePlaybackSession::AddressResolved noteAddress()
    {
        // Stores index and address in one string, so a test can compare which sentence was told
        // which address.
        return [this](int index, const QString &address) { told << QStringLiteral("%1 %2").arg(index).arg(address); };
    }

    // Declared first so that the fake clock is still in place while the runtime and the session
    // below are torn down.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::vector<FakeMediaPlayer *> players;
    std::shared_ptr<ChatAudioRecordingCache> cache = std::make_shared<ChatAudioRecordingCache>();
    // Results of plays still running when a test ends: the runtime's
    // teardown completes them, so they live beside it, not on a test's stack.
    Seen<PlayResult> stillRunning;
    Seen<PlayResult> otherStillRunning;
    // Members are destroyed in reverse order: playback and session go before the runtime, and the
    // runtime before the log, the players, the cache and the results above that it may still
    // complete.
    vanto_audio::AudioRuntime::Ptr runtime;
    // Only its address is used, as the key of the session; the value is never read. A test that
    // needs a second session passes the address of another int.
    int owner = 0;
    AudioSession::Ptr session;
    QStringList marks;
    QStringList resolved;
    QStringList told;
    int errors = 0;
    std::unique_ptr<ChatSentencePlaybackSession> playback;
};

TEST_F(ChatSentencePlaybackSessionTest, ACachedAddressPlaysWithoutResolvingAndMarksTheSentenceWhilePlaying)
{
    Seen<PlayResult> result;
    // The resolver would give a different address from the cached one, so the recorded load shows
    // which of the two was used.
    see(playback->play(noteAddress(), fixedResolver(QStringLiteral("https://cdn.example/other.mp3")), 3,
                       QStringLiteral("Hello there."), QStringLiteral("https://cdn.example/hello.mp3")),
        result);
    ASSERT_TRUE(movra::test::runUntil([&] { return playback->playing(); }));
    EXPECT_EQ(playback->state(), (ChatSentencePlaybackState{3, true}));
    EXPECT_TRUE(resolved.isEmpty());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(loads(), QStringList{QStringLiteral("load https://cdn.example/hello.mp3 at 0")});

    player()->finish();
    ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
    EXPECT_EQ(result.value, PlayResult::completed);
    EXPECT_EQ(playback->state(), ChatSentencePlaybackState{});
    // Exactly two changes are seen: the mark when sound starts and its removal at the end. The
    // preparation before that emits nothing.
    EXPECT_EQ(marks, (QStringList{QStringLiteral("3+"), QStringLiteral("-1")}));
}

TEST_F(ChatSentencePlaybackSessionTest, AResolvedAddressIsToldBeforeItPlays)
{
    Seen<PlayResult> result;
    see(playback->play(noteAddress(), fixedResolver(QStringLiteral("https://cdn.example/a.mp3")), 1,
                       QStringLiteral("Good morning.")),
        result);
    ASSERT_TRUE(movra::test::runUntil([&] { return playback->playing(); }));
    EXPECT_EQ(resolved, QStringList{QStringLiteral("Good morning.")});
    // Checked while the sentence is still playing, so the address must have been reported before
    // the end.
    EXPECT_EQ(told, QStringList{QStringLiteral("1 https://cdn.example/a.mp3")});
    player()->finish();
    ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
    EXPECT_EQ(result.value, PlayResult::completed);
}

TEST_F(ChatSentencePlaybackSessionTest, EmptyContentStopsWhatPlaysAndAnswersInterrupted)
{
    Seen<PlayResult> first;
    // The callback and the resolver can be left empty here because a cached address needs neither.
    see(playback->play({}, {}, 0, QStringLiteral("One."), QStringLiteral("https://cdn.example/1.mp3")), first);
    ASSERT_TRUE(movra::test::runUntil([&] { return playback->playing(); }));

    Seen<PlayResult> empty;
    // Although there is nothing to say, the call still takes over: it ends the running sentence,
    // does not ask the resolver, and itself answers interrupted rather than failed.
    see(playback->play(noteAddress(), fixedResolver(QStringLiteral("https://cdn.example/2.mp3")), 1, QString()),
        empty);
    ASSERT_TRUE(movra::test::runUntil([&] { return empty.done && first.done; }));
    EXPECT_EQ(empty.value, PlayResult::interrupted);
    EXPECT_EQ(first.value, PlayResult::interrupted);
    EXPECT_TRUE(resolved.isEmpty());
    EXPECT_EQ(playback->state(), ChatSentencePlaybackState{});
}

TEST_F(ChatSentencePlaybackSessionTest, FailuresCallOnErrorAndLeaveTheStateIdle)
{
    struct Case
    {
        const char *name;
        ChatSentencePlaybackSession::AddressResolver resolver;
        bool loadFails;
    };
    // One failure for each stage: the resolver gives no address, the resolver throws, and the
    // player cannot load a good address. Each must call onError exactly once.
    const std::vector<Case> cases = {
        {"empty address", fixedResolver(QString()), false},
        {"resolver throws",
         [](QString) -> QCoro::Task<QString> {
             // The unreachable co_return below makes this lambda a coroutine, so the exception is
             // stored in the task and surfaces when it is awaited, not at the call.
             throw std::runtime_error("no audio");
             co_return QString();
         },
         false},
        {"playback fails", fixedResolver(QStringLiteral("https://cdn.example/x.mp3")), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        errors = 0;
        marks.clear();
        // Set in each round because the player outlives the case; an empty string lets loading
        // succeed.
        player()->failLoad = c.loadFails ? QStringLiteral("broken") : QString();
        Seen<PlayResult> result;
        see(playback->play(noteAddress(), c.resolver, 0, QStringLiteral("Hi."), std::nullopt,
                           [this] { ++errors; }),
            result);
        ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
        EXPECT_EQ(result.value, PlayResult::failed);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(playback->state(), ChatSentencePlaybackState{});
        // A failure before there is an address leaves no mark at all. Once playback was tried, the
        // last mark must be the idle one.
        EXPECT_EQ(marks.isEmpty() ? QString() : marks.last(), c.loadFails ? QStringLiteral("-1") : QString());
    }
}

TEST_F(ChatSentencePlaybackSessionTest, ANewerPlayEndsASlowResolveWithoutItsMark)
{
    vanto_audio::AudioSlot<QString> slow;
    Seen<PlayResult> first;
    see(playback->play(noteAddress(), heldResolver(slow), 1, QStringLiteral("First.")), first);
    // No event loop turn is needed: the coroutine runs inside play() up to its first wait, which
    // lies behind the resolver call.
    ASSERT_EQ(resolved.size(), 1);

    // This sentence is still playing when the test ends, so its result goes into the fixture and
    // not into a local.
    see(playback->play(noteAddress(), fixedResolver(QStringLiteral("https://cdn.example/2.mp3")), 2,
                       QStringLiteral("Second.")),
        stillRunning);
    // The slot is still open here, so the first play must end without waiting for its resolver.
    ASSERT_TRUE(movra::test::runUntil([&] { return first.done && playback->playing(); }));
    EXPECT_EQ(first.value, PlayResult::interrupted);

    slow.complete(QStringLiteral("https://cdn.example/1.mp3")); // too late
    // Gives the late address the chance to be acted on; without it the checks below would pass
    // simply because nothing had run yet.
    movra::test::processPending();
    EXPECT_EQ(playback->playingIndex(), 2);
    EXPECT_FALSE(marks.contains(QStringLiteral("1+")));
    EXPECT_FALSE(told.contains(QStringLiteral("1 https://cdn.example/1.mp3")));
    EXPECT_EQ(loads(), QStringList{QStringLiteral("load https://cdn.example/2.mp3 at 0")});
}

TEST_F(ChatSentencePlaybackSessionTest, AddressesStartingWithHttpPlayFromTheNetworkOthersAsFiles)
{
    struct Case
    {
        QString address;
        bool throughCache;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("https://cdn.example/s.mp3"), true},
        {QStringLiteral("/tmp/chat/sentence_voice_1.mp3"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        cache->asked.clear();
        log->calls.clear();
        Seen<PlayResult> result;
        see(playback->play({}, {}, 0, QStringLiteral("Text."), c.address), result);
        ASSERT_TRUE(movra::test::runUntil([&] { return playback->playing(); }));
        // The recorded load looks alike for both kinds of address, since the cache answers with a
        // miss. Only `asked` tells them apart.
        EXPECT_EQ(loads(), QStringList{QStringLiteral("load %1 at 0").arg(c.address)});
        EXPECT_EQ(cache->asked.contains(c.address), c.throughCache);
        player()->finish();
        ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
    }
}

TEST_F(ChatSentencePlaybackSessionTest, StopsFromOutsideAndFromThePageClearTheMark)
{
    int other = 0;
    struct Case
    {
        const char *name;
        std::function<void()> stop;
    };
    // The case with another session comes last because its playback is left running and completes
    // only at teardown, into otherStillRunning.
    const std::vector<Case> cases = {
        {"stop", [this] { playback->stop(); }},
        {"another session plays",
         [this, &other] {
             // A different owner address gives a different session on the same runtime. Playing
             // there must interrupt this one as stop() does.
             see(runtime->session(&other)->playRequestAndWait(
                     {vanto_audio::UrlAudioSource{QStringLiteral("https://cdn.example/o.mp3")}}),
                 otherStillRunning);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Seen<PlayResult> result;
        see(playback->play({}, {}, 4, QStringLiteral("Text."), QStringLiteral("https://cdn.example/s.mp3")),
            result);
        ASSERT_TRUE(movra::test::runUntil([&] { return playback->playing(); }));
        c.stop();
        ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
        EXPECT_EQ(result.value, PlayResult::interrupted);
        EXPECT_EQ(playback->state(), ChatSentencePlaybackState{});
    }
}

TEST_F(ChatSentencePlaybackSessionTest, AfterDisposePlayAnswersInterruptedAndTheStateStays)
{
    playback->dispose();
    // A second dispose must be harmless.
    playback->dispose();
    Seen<PlayResult> result;
    see(playback->play(noteAddress(), fixedResolver(QStringLiteral("https://cdn.example/a.mp3")), 0,
                       QStringLiteral("Hi.")),
        result);
    // Checked without turning the event loop: after dispose the answer is ready as soon as play()
    // returns, and neither the resolver nor stateChanged is involved.
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.value, PlayResult::interrupted);
    EXPECT_TRUE(resolved.isEmpty());
    EXPECT_TRUE(marks.isEmpty());
}

} // namespace
} // namespace movra::shared
