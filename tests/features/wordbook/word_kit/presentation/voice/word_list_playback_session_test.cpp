/*
 * Drives the word list's playback session over an audio runtime built on fake players, and checks
 * which sounds are loaded, which states are announced and how a sequence ends. A play call starts
 * a task whose result lands in a Seen; the test then finishes each sound by hand, which lets the
 * sequence move on to the next. The player log, the cache probe and the list of states belong to
 * the fixture, so tests that loop over cases first clear the ones they compare.
 */
#include "features/wordbook/word_kit/presentation/voice/word_list_playback_session.h"

#include "tests/support/test_support.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using vanto_audio::PlayResult;
using vanto_audio::test::FakeMediaPlayer;
using vanto_audio::test::see;
using vanto_audio::test::Seen;

// Records which addresses were asked of the cache, and whether as words.
class WordListPlaybackCacheProbe final : public vanto_audio::AudioCache
{
public:
    QStringList asked;
    QCoro::Task<std::optional<QString>> get(QString url, bool cacheable) override
    {
        // The prefix keeps the cacheable flag beside the address, so one list shows both.
        // Returning nullopt reports a miss for whatever was asked.
        asked << QStringLiteral("%1%2").arg(cacheable ? "cache " : "stream ", url);
        co_return std::nullopt;
    }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

shared::WordsSyllableSplitDataBean wordListSplit(std::optional<QString> voice)
{
    // Only letterVoice is set. A nullopt makes a group without a sound and an empty string one
    // with a blank address; the tests pass both, and both must be skipped.
    shared::WordsSyllableSplitDataBean split;
    split.letterVoice = std::move(voice);
    return split;
}

const QString kWord = QStringLiteral("https://cdn.example/word.mp3");
const QString kOther = QStringLiteral("https://cdn.example/other.mp3");
QString group(int i) { return QStringLiteral("https://cdn.example/g%1.mp3").arg(i); }

class WordListPlaybackSessionTest : public ::testing::Test
{
public:
    // The order matters: the session is taken from the runtime under the address of owner, and the
    // playback wraps that same session, so a stop made on the session reaches the sequence.
    WordListPlaybackSessionTest()
    {
        runtime = vanto_audio::test::makeFakePlayerRuntime(cache, log, players);
        session = runtime->session(&owner);
        playback = std::make_unique<WordListPlaybackSession>(session);
        // A state is recorded as the last part of its address and its index. While group 0 plays,
        // the address is still the word's, which gives word.mp3#0; -1 marks the whole word.
        QObject::connect(playback.get(), &WordListPlaybackSession::stateChanged, [this] {
            states << (playback->state() == WordListPlaybackState::idle()
                           ? QStringLiteral("idle")
                           : QStringLiteral("%1#%2").arg(playback->urlText().section('/', -1)).arg(playback->index()));
        });
    }

    QStringList loads() const
    {
        // The address is the second space-separated field of a log entry, and what follows its
        // last slash is kept, so an address ending in /g0.mp3 gives g0.mp3.
        QStringList out;
        for (const QString &call : log->calls.filter(QStringLiteral("load ")))
            out << call.section(' ', 1, 1).section('/', -1);
        return out;
    }
    // Finishes the sound now loading once `count` loads were made.
    bool finishLoad(int count)
    {
        // Both conditions are needed: the count rules out an earlier sound that still reads as
        // playing, and the status rules out a load that was requested but has not started. If the
        // wait fails nothing is finished, so callers assert the result.
        if (!movra::test::runUntil([&] { return loads().size() >= count && session->snapshot().status ==
                                                                                 vanto_audio::AudioSessionStatus::playing; }))
            return false;
        players.back()->finish();
        return true;
    }

    // Declared before useClock, which refers to it, so the scope ends before the clock is
    // destroyed.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::vector<FakeMediaPlayer *> players;
    std::shared_ptr<WordListPlaybackCacheProbe> cache = std::make_shared<WordListPlaybackCacheProbe>();
    Seen<PlayResult> first;
    Seen<PlayResult> second;
    vanto_audio::AudioRuntime::Ptr runtime;
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    QStringList states;
    // Declared last, so it is destroyed before the session, the runtime and the states list that
    // its signal handler writes to.
    std::unique_ptr<WordListPlaybackSession> playback;
};

TEST_F(WordListPlaybackSessionTest, PlaysTheWordItsGroupsAndTheWordAgainWithTheStatesBetween)
{
    // With two or more groups the word is played, then the groups that have a sound, then the word
    // again. The index in a state is the group's position in the given list, not among those
    // played: sounds at 1 and 3 give #1 and #3. The number of groups decides on the repeat, so two
    // silent groups still give two plays of the word, while a single group with a sound gives one.
    const struct
    {
        const char *name;
        std::optional<std::vector<shared::WordsSyllableSplitDataBean>> splits;
        QStringList loads;
        QStringList states;
    } cases[] = {
        {"no groups", std::nullopt, {"word.mp3"}, {"word.mp3#-1", "idle"}},
        {"one group plays the word once", std::vector{wordListSplit(group(0))}, {"word.mp3"},
         {"word.mp3#-1", "idle"}},
        {"two groups",
         std::vector{wordListSplit(group(0)), wordListSplit(group(1))},
         {"word.mp3", "g0.mp3", "g1.mp3", "word.mp3"},
         {"word.mp3#-1", "word.mp3#0", "word.mp3#1", "word.mp3#-1", "idle"}},
        {"empty and absent sounds are skipped without a state",
         std::vector{wordListSplit(QString()), wordListSplit(group(1)), wordListSplit(std::nullopt),
                     wordListSplit(group(3))},
         {"word.mp3", "g1.mp3", "g3.mp3", "word.mp3"},
         {"word.mp3#-1", "word.mp3#1", "word.mp3#3", "word.mp3#-1", "idle"}},
        {"all groups silent still plays the word twice",
         std::vector{wordListSplit(QString()), wordListSplit(std::nullopt)},
         {"word.mp3", "word.mp3"},
         {"word.mp3#-1", "word.mp3#-1", "idle"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log->calls.clear();
        cache->asked.clear();
        states.clear();
        // A fresh result for each case, so done cannot still be true from the one before.
        Seen<PlayResult> result;
        see(playback->play(kWord, c.splits), result);
        // Counts from 1 because finishLoad waits for a total number of loads. With four expected
        // loads it ends them one by one, each ending letting the next begin.
        for (int i = 1; i <= int(c.loads.size()); ++i)
            ASSERT_TRUE(finishLoad(i)) << loads().join(' ').toStdString();
        ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
        EXPECT_EQ(result.value, PlayResult::completed);
        EXPECT_EQ(loads(), c.loads);
        EXPECT_EQ(states, c.states);
        // Only the word requests may be cached.
        for (const QString &asked : cache->asked)
            EXPECT_EQ(asked.startsWith(QLatin1String("cache ")), asked.endsWith(QLatin1String("word.mp3")))
                << asked.toStdString();
        EXPECT_EQ(playback->state(), WordListPlaybackState::idle());
    }
}

TEST_F(WordListPlaybackSessionTest, ANewerTapReplacesTheSequenceWhichEndsWithoutTouchingTheState)
{
    see(playback->play(kWord, std::vector{wordListSplit(group(0)), wordListSplit(group(1))}), first);
    ASSERT_TRUE(finishLoad(1));
    // Index 0 shows that the word has ended and the first group has begun, so the second play
    // lands in the middle of the sequence.
    ASSERT_TRUE(movra::test::runUntil([&] { return playback->index() == 0; }));

    see(playback->play(kOther, std::nullopt), second);
    ASSERT_TRUE(movra::test::runUntil([&] { return first.done; }));
    EXPECT_EQ(first.value, PlayResult::interrupted);
    // The first call has already ended here, yet the address is the newer one: a replaced sequence
    // must not write idle over its successor on the way out.
    EXPECT_EQ(playback->urlText(), kOther);
    // Three, since the log already holds the word and the first group; other.mp3 is the third
    // load.
    ASSERT_TRUE(finishLoad(3));
    ASSERT_TRUE(movra::test::runUntil([&] { return second.done; }));
    EXPECT_EQ(second.value, PlayResult::completed);
    EXPECT_EQ(loads(), (QStringList{"word.mp3", "g0.mp3", "other.mp3"}));
    EXPECT_EQ(states, (QStringList{"word.mp3#-1", "word.mp3#0", "other.mp3#-1", "idle"}));
}

TEST_F(WordListPlaybackSessionTest, AnyStopOfTheSessionEndsTheSequenceInIdle)
{
    const struct
    {
        const char *name;
        std::function<void(WordListPlaybackSessionTest &)> stop;
    } cases[] = {
        {"the page stops its audio", [](WordListPlaybackSessionTest &t) { t.session->stopPlayback(); }},
        {"another session takes the player",
         [](WordListPlaybackSessionTest &t) {
             // Static, so the address used as the key stays valid after the lambda returns. It
             // differs from the fixture's owner and so stands for another session.
             static int otherOwner = 0;
             [[maybe_unused]] auto other = t.runtime->session(&otherOwner)->playRequest(
                 {vanto_audio::UrlAudioSource{QStringLiteral("https://cdn.example/else.mp3")},
                  vanto_audio::AudioPurpose::sentence});
         }},
        {"the sound fails", [](WordListPlaybackSessionTest &t) { t.players.back()->emitError("broken"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        states.clear();
        log->calls.clear();
        Seen<PlayResult> result;
        see(playback->play(kWord, std::vector{wordListSplit(group(0)), wordListSplit(group(1))}), result);
        ASSERT_TRUE(finishLoad(1));
        // Waiting for the load as well as the index makes each kind of stop strike when g0 has
        // been loaded and g1 has not.
        ASSERT_TRUE(movra::test::runUntil([&] { return playback->index() == 0 && loads().size() == 2; }));
        c.stop(*this);
        ASSERT_TRUE(movra::test::runUntil([&] { return result.done; }));
        EXPECT_NE(result.value, PlayResult::completed);
        EXPECT_EQ(playback->state(), WordListPlaybackState::idle());
        EXPECT_EQ(states.back(), QStringLiteral("idle"));
        // Runs what is still queued, so a sequence that wrongly carried on would get its chance to
        // load g1 before the check.
        movra::test::processPending();
        EXPECT_EQ(loads().filter(QStringLiteral("g1")).size(), 0);
    }
}

TEST_F(WordListPlaybackSessionTest, DisposeStopsTheSoundAndSendsNoMoreStates)
{
    see(playback->play(kWord, std::vector{wordListSplit(group(0)), wordListSplit(group(1))}), first);
    ASSERT_TRUE(finishLoad(1));
    ASSERT_TRUE(movra::test::runUntil([&] { return playback->index() == 0; }));
    const QStringList before = states;

    // The second call must add nothing; the result and the states are checked after both.
    playback->dispose();
    playback->dispose();
    ASSERT_TRUE(movra::test::runUntil([&] { return first.done; }));
    EXPECT_EQ(first.value, PlayResult::interrupted);
    EXPECT_TRUE(log->calls.contains(QStringLiteral("stop")));
    // Unlike the other ways of stopping, dispose announces no idle, so the list must equal the
    // copy taken while the group was playing.
    EXPECT_EQ(states, before);

    // A play after dispose does nothing.
    see(playback->play(kOther, std::nullopt), second);
    ASSERT_TRUE(movra::test::runUntil([&] { return second.done; }));
    EXPECT_EQ(second.value, PlayResult::interrupted);
    EXPECT_EQ(loads().filter(QStringLiteral("other")).size(), 0);
    EXPECT_EQ(states, before);
}

} // namespace
} // namespace movra::features::wordbook
