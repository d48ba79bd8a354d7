// The text page's player on fake players: each sentence end played to its
// end by hand, so every case reads as the list of clips loaded, the state
// left and the listened reports made.

#include "features/sentence/presentation/lecture_text_playback_session.h"

#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::sentence {
namespace {

using Content = LectureTextPlaybackContent;
using shared::UnitSentenceInfoBean;

// Answers every request with a miss, so the addresses in the fake players' log are the clips' own
// and `loads()` can shorten them to names.
class LecturePassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

QString lectureClip(const QString &unit, int page, int sentence)
{
    return QStringLiteral("https://a/%1p%2s%3.mp3").arg(unit).arg(page).arg(sentence);
}

// `counts[i]` sentences on page i (a negative count: not loaded yet, with
// that many once loaded).
Content lectureContent(const std::vector<int> &counts, const QString &unit = QStringLiteral("u"), bool loaded = true)
{
    Content content;
    for (int page = 0; page < int(counts.size()); ++page) {
        content.pageIds.push_back(page + 1);
        SentenceList sentences;
        const int count = counts[size_t(page)];
        // With `loaded` false, {1, -1} gives one sentence on page 0 and an empty page 1. With it
        // true, the absolute value counts and both pages have one. Tests pass the first as the
        // starting content and the second as what the page loader returns.
        if (count > 0 || loaded)
            for (int s = 0; s < std::abs(count); ++s) {
                UnitSentenceInfoBean sentence;
                // Ids stay unique across pages as long as a page has no more than 100 sentences:
                // page 1, sentence 2 is 102.
                sentence.sentenceId = page * 100 + s;
                // The blanks around the address are intended. The expected loads have none, so the
                // player has to trim before it loads.
                sentence.voiceUsUrl = QStringLiteral(" %1 ").arg(lectureClip(unit, page, s));
                sentence.textList = std::vector<shared::SentenceTextWordBean>{
                    shared::SentenceTextWordBean{.words = QStringLiteral("Hi")},
                    shared::SentenceTextWordBean{.words = QStringLiteral("there")}};
                // The first word has no begin time and must count from 0. That gives 0 to 300 and
                // 400 to 800, with a gap between them that the highlight test uses.
                sentence.textList->at(0).endTime = 300;
                sentence.textList->at(1).beginTime = 400;
                sentence.textList->at(1).endTime = 800;
                sentences.push_back(sentence);
            }
        content.pages.push_back(sentences);
    }
    return content;
}

// Each test calls `make()`, starts something on `player`, and drives it by ending clips on the
// fake media player. Outcomes are read from the shared call log, the selection and the counters.
// The log and the counters run on when `make()` is called again, so a test with several parts
// clears them or counts on from the earlier part.
class LectureTextPlaybackSessionTest : public ::testing::Test
{
protected:
    LectureTextPlaybackSessionTest()
    {
        // The runtime writes its calls to `log` and puts the fakes it makes into `players`, which
        // is how the tests reach them.
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<LecturePassThroughCache>(), log, players);
        session = runtime->session(&owner);
    }
    ~LectureTextPlaybackSessionTest() override
    {
        // The player works on the session, so it has to go before the session is disposed.
        player.reset();
        runtime->disposeSession(&owner);
        runtime->disposeSession(&other);
    }

    // The player over `content`; pages not loaded come whole from `full`.
    void make(const Content &content, std::optional<Content> full = std::nullopt,
              LectureTextPlaybackSession::RandomPage random = {})
    {
        // Copied into the loader, which runs after `make()` has returned. Without `full` the
        // loader hands back the starting content.
        const Content loaded = full.value_or(content);
        player = std::make_unique<LectureTextPlaybackSession>(
            session,
            [this, loaded](int index) -> QCoro::Task<std::optional<Content>> {
                // Counted before the throw, so a failed load still shows in `pageLoads`;
                // `advances` works the same way.
                pageLoads << index;
                if (failPageLoad)
                    throw core::ResponseError(core::ResponseBase{500, QStringLiteral("页面加载失败")});
                co_return loaded;
            },
            [this]() -> QCoro::Task<std::optional<Content>> {
                ++advances;
                if (failAdvance)
                    throw core::ResponseError(core::ResponseBase{500, QStringLiteral("下一单元加载失败")});
                co_return nextUnit;
            },
            [this] { ++reports; }, std::move(random));
        // Connected before `configure()`, so a failure told during that call is recorded too.
        QObject::connect(player.get(), &LectureTextPlaybackSession::loadFailed,
                         [this](const QString &message) { failures << message; });
        player->configure(content);
    }

    vanto_audio::test::FakeMediaPlayer *current() const { return players.empty() ? nullptr : players.back(); }
    void settle() { movra::test::processPending(); }
    // Asks the session and not the player: the player already reports playing while the clip is
    // still being loaded, and ending a clip at that point would be too early.
    bool isPlayingOnTheSession() const
    {
        return session->snapshot().status == vanto_audio::AudioSessionStatus::playing;
    }
    // Waits until a clip plays, then plays it to its end.
    void finishSentence()
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the clips loaded so
        // far are printed to show where it got stuck.
        ASSERT_TRUE(movra::test::runUntil([this] { return isPlayingOnTheSession(); }, 10'000)) << loads().join(' ').toStdString();
        current()->finish();
        settle();
    }
    // The sources loaded, in order ("u p0s1" for lectureClip("u", 0, 1)).
    QStringList loads() const
    {
        QStringList out;
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")))
                out << call.mid(5).section(QLatin1Char(' '), 0, 0).remove(QStringLiteral("https://a/"))
                           .remove(QStringLiteral(".mp3"));
        return out;
    }
    // Keeps the whole entry, for checks on the start offset or the speed that `loads()` drops.
    QStringList callsLike(const QString &start) const
    {
        QStringList out;
        for (const QString &call : log->calls)
            if (call.startsWith(start))
                out << call;
        return out;
    }
    // Paused is a state of its own here: a paused player is not stopped.
    bool stopped() const { return !player->isPlaying() && !player->isPaused(); }

    // Declared before `useClock` and the audio members: the scoped clock is then in place when the
    // constructor body makes the runtime, and is removed only after the player and session are
    // gone.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    // `owner` and `other` serve only as addresses that identify a session's owner; their values
    // are never read.
    int owner = 0;
    int other = 0;
    vanto_audio::AudioSession::Ptr session;
    std::unique_ptr<LectureTextPlaybackSession> player;
    std::optional<Content> nextUnit;
    bool failPageLoad = false;
    bool failAdvance = false;
    QList<int> pageLoads;
    int advances = 0;
    int reports = 0;
    QStringList failures;
};

TEST_F(LectureTextPlaybackSessionTest, EachLoopModeChoosesWhatFollowsAPage)
{
    const struct
    {
        const char *name;
        int loop;
        std::vector<int> counts;
        // Sentence ends to play through. `played` has one entry more than this when playback goes
        // on, and the same number when it stops.
        int ends;
        QStringList played;
        bool stopsAtTheEnd;
        // In single-sentence mode each end reports, so 3 ends give 3. In the page modes the count
        // fits one report per finished page: with two sentences, the third end is the first
        // sentence of the second round, so 3 ends give 1.
        int reports;
    } cases[] = {
        {"single sentence repeats", 4, {2}, 3, {"up0s0", "up0s0", "up0s0", "up0s0"}, false, 3},
        {"single page restarts", 5, {2}, 3, {"up0s0", "up0s1", "up0s0", "up0s1"}, false, 1},
        {"a unit of one page", 2, {2}, 3, {"up0s0", "up0s1", "up0s0", "up0s1"}, false, 1},
        {"a unit of three pages", 2, {1, -1, -1}, 3, {"up0s0", "up1s0", "up2s0", "up0s0"}, false, 3},
        {"random on a single page stops", 3, {2}, 2, {"up0s0", "up0s1"}, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log->calls.clear();
        reports = 0;
        // Pages with a negative count start empty, so the three-page row also needs each next page
        // fetched before it can play.
        make(lectureContent(c.counts, QStringLiteral("u"), false), lectureContent(c.counts));
        player->setLoopSelectId(c.loop);
        player->playFirstSentence();
        for (int i = 0; i < c.ends; ++i)
            finishSentence();
        settle();
        if (!c.stopsAtTheEnd) {
            // The next clip is loaded asynchronously, so its entry has to be awaited before the
            // lists are compared.
            ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() >= c.played.size(); }, 10'000));
        }
        EXPECT_EQ(loads(), c.played);
        EXPECT_EQ(stopped(), c.stopsAtTheEnd);
        EXPECT_EQ(reports, c.reports);
        if (c.stopsAtTheEnd) {
            EXPECT_EQ(player->selection().sentence(), -1);
        }
        // `make()` builds the new player before the assignment frees the old one. Without this
        // reset two players would be on the same session for a moment.
        player.reset();
    }
}

TEST_F(LectureTextPlaybackSessionTest, RandomNeverTakesThePageItIsOnAndStopsAfterTheLastPage)
{
    // The draw is random, so each current page gets 50 tries; from page 1 of 3 only 0 and 2 may
    // come out.
    for (int current : {0, 1, 2})
        for (int draw = 0; draw < 50; ++draw) {
            const int page = LectureTextPlaybackSession::randomOtherPage(3, current);
            EXPECT_NE(page, current);
            EXPECT_TRUE(page >= 0 && page < 3);
        }
    // A single page has no other to go to, and the answer is that page itself.
    EXPECT_EQ(LectureTextPlaybackSession::randomOtherPage(1, 0), 0);

    QList<QPair<int, int>> asked;
    // Replaces the random draw by a fixed path, 0 to 1 to 2, and notes the page count and current
    // page it was asked with.
    make(lectureContent({1, 1, 1}), std::nullopt, [&asked](int count, int page) {
        asked << qMakePair(count, page);
        return page == 0 ? 1 : 2;
    });
    player->setLoopSelectId(3);
    player->playFirstSentence();
    finishSentence();
    finishSentence();
    finishSentence();
    settle();
    EXPECT_EQ(loads(), (QStringList{"up0s0", "up1s0", "up2s0"}));
    // Three pages ended but only two draws: after the last page, index 2, playback stops without
    // asking.
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{3, 0}, {3, 1}}));
    EXPECT_TRUE(stopped());
    EXPECT_EQ(player->selection().page(), 2);
}

TEST_F(LectureTextPlaybackSessionTest, TheWholeBookGoesOnIntoTheNextUnit)
{
    // The prefix "n" tells the next unit's clips from the current unit's. No loop mode is set, so
    // this runs in the default one, id 1.
    nextUnit = lectureContent({2}, QStringLiteral("n"));
    make(lectureContent({1, 1}));
    player->playFirstSentence();
    finishSentence();
    finishSentence();
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() >= 3; }, 10'000));
    EXPECT_EQ(loads(), (QStringList{"up0s0", "up1s0", "np0s0"}));
    EXPECT_EQ(advances, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->selection().page(), 0);

    // No next unit: stopped on the last page.
    player.reset();
    // The log outlives the player and `loads()` reads all of it. `advances` is not reset, which is
    // why 2 is expected below: one from each part.
    log->calls.clear();
    nextUnit.reset();
    make(lectureContent({1}));
    player->playFirstSentence();
    finishSentence();
    settle();
    EXPECT_EQ(advances, 2);
    EXPECT_TRUE(stopped());
    // An empty answer from the advance means the book is over, which ends playback without a
    // message.
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(LectureTextPlaybackSessionTest, AFailedMoveOnOrPageLoadStopsAndIsTold)
{
    failAdvance = true;
    make(lectureContent({1}));
    player->playFirstSentence();
    finishSentence();
    ASSERT_TRUE(movra::test::runUntil([&] { return !failures.isEmpty(); }, 10'000));
    EXPECT_EQ(failures, QStringList{QStringLiteral("下一单元加载失败")});
    EXPECT_TRUE(stopped());

    player.reset();
    failures.clear();
    // `failAdvance` is still true but plays no part, as choosing a page does not reach the end of
    // the unit.
    failPageLoad = true;
    make(lectureContent({1, -1}, QStringLiteral("u"), false));
    player->selectPage(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return !failures.isEmpty(); }, 10'000));
    EXPECT_EQ(failures, QStringList{QStringLiteral("页面加载失败")});
    EXPECT_EQ(pageLoads, QList<int>{1});
    EXPECT_TRUE(stopped());
    // The selection stays on the page that was asked for even though its load failed.
    EXPECT_EQ(player->selection().page(), 1);
}

TEST_F(LectureTextPlaybackSessionTest, ATappedSentencePlaysOnceThenWaitsAtItsStart)
{
    make(lectureContent({3}));
    player->clickSentence(1);
    ASSERT_TRUE(movra::test::runUntil([this] { return isPlayingOnTheSession(); }, 10'000));
    // Moves the position away from 0, so that the later check for `at 0` proves the replay does
    // not pick up an old position.
    current()->emitPosition(700);
    finishSentence();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->selection().sentence(), 1);
    EXPECT_EQ(reports, 1);

    // The stop after one sentence holds for the tap only. This replay of sentence 1 runs on into
    // sentence 2, giving up0s1, up0s1, up0s2.
    player->togglePlay();
    finishSentence();
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() >= 3; }, 10'000));
    EXPECT_EQ(loads(), (QStringList{"up0s1", "up0s1", "up0s2"})) << "play again goes on through the page";
    EXPECT_EQ(callsLike(QStringLiteral("load https://a/up0s1")).last(), QStringLiteral("load https://a/up0s1.mp3 at 0"))
        << "from its start";

    // An ordinary pause resumes where it was.
    ASSERT_TRUE(movra::test::runUntil([this] { return isPlayingOnTheSession(); }, 10'000));
    current()->emitPosition(450);
    settle();
    player->pause();
    ASSERT_TRUE(movra::test::runUntil([this] { return session->snapshot().status == vanto_audio::AudioSessionStatus::paused; }, 10'000));
    player->togglePlay();
    // Resuming shows up as a fourth load with a start offset, here 450, the position given before
    // the pause.
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() >= 4; }, 10'000));
    EXPECT_EQ(callsLike(QStringLiteral("load")).last(),
              QStringLiteral("load https://a/up0s2.mp3 at 450"));

    // Index 7 is outside the three sentences, so the tap is ignored and the selection stays on 2.
    player->clickSentence(7);
    EXPECT_EQ(player->selection().sentence(), 2);
}

TEST_F(LectureTextPlaybackSessionTest, SpeedsLoopModesAndSteppingWhilePaused)
{
    make(lectureContent({3}));
    EXPECT_EQ(player->speed(), 1.0);
    player->setSpeedIndex(3);
    settle();
    EXPECT_TRUE(loads().isEmpty()) << "stopped: only stored";
    // Speed indexes 5 and -1 and loop ids 0 and 6 lie just outside the accepted ranges; the values
    // set before must survive. Index 3 is rate 1.5 and index 0 is 0.5, as the checks below show.
    for (int ignored : {5, -1})
        player->setSpeedIndex(ignored);
    for (int ignored : {0, 6})
        player->setLoopSelectId(ignored);
    EXPECT_EQ(player->speedIndex(), 3);
    EXPECT_EQ(player->loopSelectId(), 1);

    player->playFirstSentence();
    ASSERT_TRUE(movra::test::runUntil([this] { return isPlayingOnTheSession(); }, 10'000));
    EXPECT_EQ(player->speed(), 1.5);
    player->pause();
    EXPECT_TRUE(player->isPaused());
    player->setSpeedIndex(0);
    EXPECT_TRUE(player->isPlaying()) << "a paused sentence starts again at the new rate";
    ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() == 2; }, 10'000));
    EXPECT_EQ(loads(), (QStringList{"up0s0", "up0s0"}));
    EXPECT_TRUE(movra::test::runUntil(
        [&] { return callsLike(QStringLiteral("speed")).contains(QStringLiteral("speed 0.5")); }, 10'000));

    player->pause();
    // Stepping from a pause gives the pause up: the selection moves to sentence 1 and the player
    // is stopped, not paused.
    player->next();
    EXPECT_TRUE(stopped());
    EXPECT_EQ(player->selection().sentence(), 1);
    player->previous();
    // The second step back is already at sentence 0 and must stay there, without wrapping round.
    player->previous();
    EXPECT_EQ(player->selection().sentence(), 0);
    // Lets pending work run first, so a load wrongly started by the steps would be in the log by
    // now.
    settle();
    EXPECT_EQ(loads().size(), 2) << "stepping while stopped plays nothing";
}

TEST_F(LectureTextPlaybackSessionTest, AStopFromOutsideARefusedAddressAndAMissingOne)
{
    make(lectureContent({2}));
    player->playFirstSentence();
    ASSERT_TRUE(movra::test::runUntil([this] { return isPlayingOnTheSession(); }, 10'000));
    // Stops the shared session directly, past the player, which has to notice and drop its own
    // playing state.
    movra::test::await(session->stop());
    EXPECT_TRUE(stopped());

    player.reset();
    Content refused = lectureContent({2});
    // One address has a scheme that is not played and the other is blank. Either way playback ends
    // quietly, with no load and no failure message.
    refused.pages[0][0].voiceUsUrl = QStringLiteral("ftp://example.com/a.mp3");
    refused.pages[0][1].voiceUsUrl = QStringLiteral("  ");
    make(refused);
    player->playFirstSentence();
    ASSERT_TRUE(movra::test::runUntil([this] { return stopped(); }, 10'000));
    EXPECT_TRUE(failures.isEmpty());
    // The log still holds the clip from the first part, so only entries after this mark count for
    // the tap.
    const qsizetype before = log->calls.size();
    player->clickSentence(1);
    settle();
    EXPECT_TRUE(stopped());
    EXPECT_EQ(loads().filter(QStringLiteral("example")).size(), 0);
    EXPECT_TRUE(log->calls.mid(before).filter(QStringLiteral("load")).isEmpty());
}

TEST_F(LectureTextPlaybackSessionTest, TheHighlightFollowsThePositionMissingTimesCountingAsZero)
{
    make(lectureContent({1}));
    player->playFirstSentence();
    ASSERT_TRUE(movra::test::runUntil([this] { return isPlayingOnTheSession(); }, 10'000));
    // 100 lies in the first word only if its missing begin time is taken as 0.
    current()->emitPosition(100);
    settle();
    EXPECT_EQ(player->selection().word(), 0) << "Hi has no begin: 0 to 300";
    current()->emitPosition(500);
    settle();
    EXPECT_EQ(player->selection().word(), 1);
    // 350 is in the gap between the words and 150 ms behind the last position, so the second word
    // stays lit.
    current()->emitPosition(350);
    settle();
    EXPECT_EQ(player->selection().word(), 1) << "a step back of 300 ms or less keeps the word";

    // New content of other pages starts again on page 0.
    player->configure(lectureContent({1, 1}));
    EXPECT_EQ(player->selection().page(), 0);
    EXPECT_EQ(player->selection().sentence(), -1);
    player->configure(Content{});
    EXPECT_TRUE(stopped());
    EXPECT_FALSE(player->hasContent());
}

} // namespace
} // namespace movra::features::sentence
