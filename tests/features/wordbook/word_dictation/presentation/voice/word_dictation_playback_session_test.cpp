// The dictation's playback on the engine's fake player and the fake clock:
// one ordered record of sounds asked for, what was published and when.

#include "features/wordbook/word_dictation/presentation/voice/word_dictation_playback_session.h"

#include "tests/support/test_support.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_dictation {
namespace {

using vanto_audio::test::FakeMediaPlayer;
using Phase = DictationPlaybackPhase;
using namespace std::chrono_literals;

// Records which addresses were asked of the cache as words.
class DictationCacheProbe final : public vanto_audio::AudioCache
{
public:
    QStringList cached;
    QCoro::Task<std::optional<QString>> get(QString url, bool cacheable) override
    {
        // Keeps only the last part of the address, for example "w1.mp3", which is the form the
        // event record uses too.
        if (cacheable)
            cached << url.section('/', -1);
        // Nothing is ever found in the cache, so each play ends up as a load in the player's log.
        co_return std::nullopt;
    }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// The start and end prompts are taken from this host. Without an accepted one the session plays no
// prompts.
const QString kHost = QStringLiteral("https://static.example");

// A word "wN" whose syllables are named by `syllables` ("" for one without
// a sound).
UserBookWordsStudyItemBean dictationWord(int id, QStringList syllables = {}, bool withMeaning = true)
{
    // The file names tell the sounds apart in the record: wN for voiceEn, usN for voice and cN for
    // the meaning. The expected loads name wN and not usN, so voiceEn is the one played when both
    // are set.
    UserBookWordsStudyItemBean word;
    word.autoId = id;
    word.name = QStringLiteral("w%1").arg(id);
    word.voiceEn = QStringLiteral("https://cdn.example/w%1.mp3").arg(id);
    word.voice = QStringLiteral("https://cdn.example/us%1.mp3").arg(id);
    if (withMeaning)
        word.chineseVoice = QStringLiteral("https://cdn.example/c%1.mp3").arg(id);
    // Without names the word has no split data at all, which is not the same as a split whose
    // pieces have no sound.
    if (!syllables.isEmpty()) {
        std::vector<BookUnitWordsSyllableSplitDataBean> pieces;
        for (const QString &name : syllables) {
            BookUnitWordsSyllableSplitDataBean piece;
            // A nameless piece is still added, so it keeps its place in the count of syllables and
            // its turn in the playback.
            if (!name.isEmpty())
                piece.letterVoice = QStringLiteral("https://cdn.example/%1.mp3").arg(name);
            pieces.push_back(piece);
        }
        BookUnitWordsSyllableDataBean split;
        split.letterSplitDataList = pieces;
        word.enSyllableSplitData = split;
    }
    return word;
}

const char *phaseText(Phase phase)
{
    switch (phase) {
    case Phase::idle: return "idle";
    case Phase::starting: return "starting";
    case Phase::english: return "english";
    case Phase::syllable: return "syllable";
    case Phase::chinese: return "chinese";
    }
    return "?";
}

class WordDictationPlaybackSessionTest : public ::testing::Test
{
public:
    // Sound 2 plays the word and then its meaning; 0 is the word alone and 1 the meaning alone.
    WordDictationPlaybackSessionTest() { make(2, kHost); }
    // Ends the session explicitly while the record, the log and the fake clock that it can still
    // reach are alive.
    ~WordDictationPlaybackSessionTest() override { playback.reset(); }

    // Replaces the whole player setup. The old playback goes first, because it works on the
    // session and runtime that are replaced next. The event record and the counters are left as
    // they are, so a caller that reuses them resets them itself.
    void make(int sound, std::optional<QString> host)
    {
        playback.reset();
        runtime = vanto_audio::test::makeFakePlayerRuntime(cache, log, players);
        session = runtime->session(&owner);
        playback = std::make_unique<WordDictationPlaybackSession>(session, sound, [this] {
            record(QStringLiteral("complete"));
            ++completions;
        }, host);
        QObject::connect(playback.get(), &WordDictationPlaybackSession::stateChanged, [this] {
            // Counts each signal, even one that leaves the text the same, while the event record
            // takes only changes. Tests that expect silence compare this number.
            ++publications;
            const QString text = stateText();
            if (text != lastState) {
                lastState = text;
                record(text);
            }
        });
    }

    // Gives the phase, the word's index from 0 and the pass from 1, and adds the syllable's index
    // while one is current. "syllable 0.1.1" is the second syllable in the first pass of the first
    // word.
    QString stateText() const
    {
        const auto &s = *playback->state();
        QString text = QStringLiteral("%1 %2.%3").arg(phaseText(s.phase)).arg(s.currentIndex).arg(s.currentPass);
        if (s.syllableIndex >= 0)
            text += QStringLiteral(".%1").arg(s.syllableIndex);
        return text;
    }
    // The record starts from here.
    void settle()
    {
        // Takes the present state as known, so the position that configure has just set does not
        // appear as an event.
        lastState = stateText();
        events.clear();
        t0 = clock.monotonicMs();
    }
    // Stamps the event with the fake milliseconds since t0. Sounds finish at once, so in the
    // record time moves only through pauses.
    void record(const QString &what) { events << QStringLiteral("%1 %2").arg(clock.monotonicMs() - t0).arg(what); }
    int loads() const { return log->calls.filter(QStringLiteral("load ")).size(); }

    // Plays every sound to its end (or fails those named in `failing`) and
    // lets the pauses pass, until `done`.
    void drive(const std::function<bool()> &done, const QStringList &failing = {})
    {
        while (true) {
            // Each round lets queued work run before asking whether it is done. A new load is then
            // answered before any timer fires, so that a pause is not cut into a sound that is
            // still waiting.
            movra::test::processPending();
            if (done())
                break;
            if (loads() > answered) {
                // Only the newest load sounds; an older one was cut off.
                ASSERT_TRUE(movra::test::runUntil(
                    [&] { return session->snapshot().status == vanto_audio::AudioSessionStatus::playing; }));
                // A log line holds the address as its second word. Its last path part is the name
                // used in the record and in failing.
                const QString name = log->calls.filter(QStringLiteral("load ")).last().section(' ', 1, 1)
                                         .section('/', -1);
                // Jumps to the full count instead of adding one, so loads that were replaced
                // before they sounded are not answered later.
                answered = loads();
                record(QStringLiteral("load ") + name);
                // The newest player is the one that took the newest load.
                if (failing.contains(name))
                    players.back()->emitError(QStringLiteral("broken"));
                else
                    players.back()->finish();
                continue;
            }
            if (clock.pendingTimers() > 0) {
                // Moves the fake clock to the next timer, so a pause of seconds passes without
                // waiting.
                clock.fireNext();
                continue;
            }
            // Neither a sound nor a timer is there yet, so wait for work still on its way. If
            // nothing comes, the events so far are printed with the failure.
            ASSERT_TRUE(movra::test::runUntil(
                [&] { return done() || loads() > answered || clock.pendingTimers() > 0; }))
                << events.join(" | ").toStdString();
        }
    }
    void driveIdle(const QStringList &failing = {})
    {
        // Both parts are needed: the state can be idle while the started task has not returned
        // yet. Call run() first, since without a task this never becomes true.
        drive([&] { return !playback->state()->playing() && running && running->done; }, failing);
    }
    void run(QCoro::Task<void> task)
    {
        // Watches the task without awaiting it, so the test can go on to finish sounds and fire
        // timers while it runs. Each run gets a fresh marker, and driveIdle looks at the latest.
        running = std::make_shared<vanto_audio::test::Seen<bool>>();
        vanto_audio::test::see(vanto_audio::test::finishes(std::move(task)), *running);
    }

    platform::FakeClock clock;
    // Must stand before everything that reads the time or starts timers, so that the session works
    // on the fake clock from its start.
    platform::ScopedClock useClock{clock};
    qint64 t0 = clock.monotonicMs();
    std::shared_ptr<FakeMediaPlayer::Log> log = std::make_shared<FakeMediaPlayer::Log>();
    std::vector<FakeMediaPlayer *> players;
    std::shared_ptr<DictationCacheProbe> cache = std::make_shared<DictationCacheProbe>();
    vanto_audio::AudioRuntime::Ptr runtime;
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    std::unique_ptr<WordDictationPlaybackSession> playback;
    std::shared_ptr<vanto_audio::test::Seen<bool>> running;
    QStringList events;
    // The state of a new playback before anything was published. A test that does not call
    // settle() relies on it for its first event.
    QString lastState = QStringLiteral("idle 0.1");
    // How many loads have been dealt with. It is compared with loads(), so the two must be reset
    // together when the log is cleared.
    int answered = 0;
    int completions = 0;
    int publications = 0;
};

TEST_F(WordDictationPlaybackSessionTest, ThreeBilingualPassesWithSyllablesOverTwoWords)
{
    // Three passes of each word lie 2 seconds apart, and 5 seconds separate the words. Word one
    // therefore plays at 0, 2000 and 4000, and word two starts at 4000 + 5000 = 9000.
    playback->configure({.syllable = true, .automatic = true, .interval = 5, .times = 3}, 0,
                        {dictationWord(1, {"s1a", "s1b"}), dictationWord(2, {"s2a", "s2b"})});
    run(playback->start());
    driveIdle();
    // One pass of word i at `t`: the word, its syllables, then its meaning.
    const auto pass = [](int t, int i, int p) {
        const QString at = QStringLiteral("%1 ").arg(t);
        const QString pos = QStringLiteral("%1.%2").arg(i).arg(p);
        const QString n = QString::number(i + 1);
        // After the last syllable its index is dropped while the phase stays, which gives one more
        // "syllable" entry before the meaning begins.
        return QStringList{at + "english " + pos, at + "load w" + n + ".mp3", at + "syllable " + pos + ".0",
                           at + "load s" + n + "a.mp3", at + "syllable " + pos + ".1", at + "load s" + n + "b.mp3",
                           at + "syllable " + pos, at + "chinese " + pos, at + "load c" + n + ".mp3"};
    };
    QStringList expected{"0 starting 0.1", "0 load startPlayingVoice.mp3"};
    // The position moves on before the phase does. At 2000 the state is still chinese but already
    // in pass 2, hence the extra "chinese 0.2" before the next pass opens with english.
    expected << pass(0, 0, 1) << "2000 chinese 0.2" << pass(2000, 0, 2) << "4000 chinese 0.3" << pass(4000, 0, 3)
             << "9000 chinese 1.1" << pass(9000, 1, 1) << "11000 chinese 1.2" << pass(11000, 1, 2)
             << "13000 chinese 1.3" << pass(13000, 1, 3) << "13000 load endPlayingVoice.mp3" << "13000 idle 1.3"
             << "13000 complete";
    EXPECT_EQ(events, expected);
    // Only the words go through the download cache.
    EXPECT_EQ(cache->cached, (QStringList{"w1.mp3", "w1.mp3", "w1.mp3", "w2.mp3", "w2.mp3", "w2.mp3"}));
    EXPECT_EQ(completions, 1);
    // Having syllables on is part of the setting, so it outlasts the run.
    EXPECT_TRUE(playback->state()->showSyllable);
}

TEST_F(WordDictationPlaybackSessionTest, PassesSoundsAndSteps)
{
    const struct
    {
        const char *name;
        int sound;
        std::optional<QString> host;
        DictationForm form;
        std::vector<UserBookWordsStudyItemBean> words;
        int start;
        // True steps with next() in place of start().
        bool manualNext;
        // These rows fix the edge rules. Times 0 counts as one pass, a single syllable is not
        // spelled out, and a silent one still takes 300 ms. A missing meaning has its turn without
        // a load, and the word interval of 3 seconds follows. A manual step ignores times and
        // syllables and ends without the complete event.
        QStringList events;
    } rows[] = {
        {"times 0 plays one pass; one syllable plays none", 0, kHost, {true, true, 5, 0},
         {dictationWord(1, {"s1a"})}, 0, false,
         {"0 starting 0.1", "0 load startPlayingVoice.mp3", "0 english 0.1", "0 load w1.mp3",
          "0 load endPlayingVoice.mp3", "0 idle 0.1", "0 complete"}},
        {"a silent syllable takes 300 ms", 0, kHost, {true, true, 5, 1}, {dictationWord(1, {"", "s1b"})}, 0, false,
         {"0 starting 0.1", "0 load startPlayingVoice.mp3", "0 english 0.1", "0 load w1.mp3", "0 syllable 0.1.0",
          "300 syllable 0.1.1", "300 load s1b.mp3", "300 syllable 0.1", "300 load endPlayingVoice.mp3",
          "300 idle 0.1", "300 complete"}},
        {"chinese alone; a missing meaning is skipped without a pause", 1, kHost, {false, true, 3, 1},
         {dictationWord(1, {}, false), dictationWord(2)}, 0, false,
         {"0 starting 0.1", "0 load startPlayingVoice.mp3", "0 chinese 0.1", "3000 chinese 1.1", "3000 load c2.mp3",
          "3000 load endPlayingVoice.mp3", "3000 idle 1.1", "3000 complete"}},
        {"no host plays no prompts", 0, QString(), {false, true, 5, 1}, {dictationWord(1)}, 0, false,
         {"0 starting 0.1", "0 english 0.1", "0 load w1.mp3", "0 idle 0.1", "0 complete"}},
        {"a refused host plays no prompts", 0, QStringLiteral("ftp://static.example"), {false, true, 5, 1},
         {dictationWord(1)}, 0, false, {"0 starting 0.1", "0 english 0.1", "0 load w1.mp3", "0 idle 0.1", "0 complete"}},
        {"automatic off plays one word's passes at a later word", 0, kHost, {false, false, 5, 2},
         {dictationWord(1), dictationWord(2)}, 1, false,
         {"0 english 1.1", "0 load w2.mp3", "2000 english 1.2", "2000 load w2.mp3", "2000 idle 1.2"}},
        {"a manual step plays one pass without syllables", 2, kHost, {true, false, 5, 3},
         {dictationWord(1, {"s1a", "s1b"}), dictationWord(2, {"s2a", "s2b"})}, 0, true,
         {"0 idle 1.1", "0 english 1.1", "0 load w2.mp3", "0 chinese 1.1", "0 load c2.mp3", "0 idle 1.1"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        make(row.sound, row.host);
        // The log is emptied below and loads() starts from 0 again. A count kept from the row
        // before would leave the first sounds of this one unanswered.
        answered = 0;
        completions = 0;
        log->calls.clear();
        playback->configure(row.form, row.start, row.words);
        // After configure, so a row that begins at a later word does not record the move there.
        settle();
        run(row.manualNext ? playback->next() : playback->start());
        driveIdle();
        EXPECT_EQ(events, row.events);
    }
}

TEST_F(WordDictationPlaybackSessionTest, TheEndPromptFailingStillEndsTheDictationButAStopDoesNot)
{
    playback->configure({false, true, 5, 1}, 0, {dictationWord(1)});
    run(playback->start());
    driveIdle({"endPlayingVoice.mp3"});
    // Only the tail matters here. The failed prompt is followed by idle and complete, just as a
    // prompt that played to its end would be.
    EXPECT_EQ(events.mid(events.size() - 3),
              (QStringList{"0 load endPlayingVoice.mp3", "0 idle 0.1", "0 complete"}));
    EXPECT_EQ(completions, 1);

    // Stopped while the end prompt sounds: idle, and no dialog.
    events.clear();
    // Plays the one word again. With a single pass there is no pause, so the stamps stay at 0.
    run(playback->replay());
    // Left sounding: the end prompt.
    drive([&] { return events.contains(QStringLiteral("0 load c1.mp3")) && loads() > answered; });
    // Waits until the prompt really sounds, so that the stop cuts it off and does not arrive
    // before it.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return session->snapshot().status == vanto_audio::AudioSessionStatus::playing; }));
    EXPECT_TRUE(log->calls.filter(QStringLiteral("load ")).last().contains(QStringLiteral("endPlayingVoice")));
    run(playback->stop());
    ASSERT_TRUE(movra::test::runUntil([&] { return running->done; }));
    movra::test::processPending();
    EXPECT_FALSE(playback->state()->playing());
    // Still the one from the first run: a stopped end prompt does not count as the end of the
    // dictation.
    EXPECT_EQ(completions, 1);
}

TEST_F(WordDictationPlaybackSessionTest, AFailedWordEndsTheRunAtItsPlace)
{
    playback->configure({false, true, 5, 2}, 0, {dictationWord(1), dictationWord(2)});
    run(playback->start());
    // The failure is in the first pass of the first word. Its meaning, the second pass, the next
    // word and the end prompt are all dropped, and the position stays where it broke.
    driveIdle({"w1.mp3"});
    EXPECT_EQ(events, (QStringList{"0 starting 0.1", "0 load startPlayingVoice.mp3", "0 english 0.1",
                                   "0 load w1.mp3", "0 idle 0.1"}));
    // No pause is left behind that could wake the run up again.
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(WordDictationPlaybackSessionTest, SelectIndexAndChangeSoundWhileIdleAndPlaying)
{
    playback->configure({false, true, 5, 2}, 0, {dictationWord(1), dictationWord(2), dictationWord(3)});
    // Idle: only the position moves.
    run(playback->selectIndex(2));
    driveIdle();
    EXPECT_EQ(playback->state()->currentIndex, 2);
    EXPECT_EQ(loads(), 0);
    run(playback->selectIndex(3)); // outside: nothing
    driveIdle();
    EXPECT_EQ(playback->state()->currentIndex, 2);

    // Playing: the run restarts at the chosen word, with the start prompt
    // for the first.
    run(playback->start());
    // Starting at the third word, the run has got past its english sound when the next selection
    // comes.
    drive([&] { return events.contains(QStringLiteral("0 load w3.mp3")); });
    events.clear();
    run(playback->selectIndex(0));
    drive([&] { return events.contains(QStringLiteral("0 load w1.mp3")); });
    // The run first goes idle at its old place, then the position moves, and only then does the
    // new run start.
    EXPECT_EQ(events.mid(0, 4), (QStringList{"0 idle 2.1", "0 idle 0.1", "0 starting 0.1",
                                             "0 load startPlayingVoice.mp3"}));

    // changeSound stops the run and keeps the place; nothing resumes.
    run(playback->changeSound(1));
    driveIdle();
    EXPECT_EQ(playback->state()->sound, DictationSound::chinese);
    // The first word was playing when the sound was changed, and both its index and its pass are
    // kept.
    EXPECT_EQ(playback->state()->currentIndex, 0);
    EXPECT_EQ(playback->state()->currentPass, 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Taken so that the rejected sound can be shown to load nothing.
    const int before = loads();
    run(playback->changeSound(3)); // outside: nothing
    driveIdle();
    EXPECT_EQ(playback->state()->sound, DictationSound::chinese);
    EXPECT_EQ(loads(), before);
}

TEST_F(WordDictationPlaybackSessionTest, ConfigureKeepsARunForTheSameIdsAndStopsForANewList)
{
    const DictationForm form{false, true, 5, 2};
    playback->configure(form, 0, {dictationWord(1), dictationWord(2)});
    run(playback->start());
    // Equal counts mean that no loaded sound is waiting to be finished.
    drive([&] { return events.contains(QStringLiteral("0 load w1.mp3")) && loads() == answered; });
    // In the pause after pass 1: a new collect mark keeps the run going.
    auto marked = dictationWord(1);
    marked.collectStatus = 1;
    // The ids are the same in the same order, so the words are swapped under the running dictation
    // and the start index of 1 is ignored.
    playback->configure(form, 1, {marked, dictationWord(2)});
    EXPECT_TRUE(playback->state()->playing());
    EXPECT_EQ(playback->state()->currentIndex, 0);
    // The current word is taken from the new list, so the new mark shows without a restart.
    EXPECT_EQ(playback->state()->currentWord->collectStatus, 1);
    // The second pass comes at 2000, just as it would have without the new list.
    drive([&] { return events.contains(QStringLiteral("2000 load w1.mp3")); });

    // Another list stops and moves to its start word.
    playback->configure(form, 5, {dictationWord(7), dictationWord(8)});
    movra::test::processPending();
    EXPECT_FALSE(playback->state()->playing());
    EXPECT_EQ(playback->state()->currentIndex, 1);
    EXPECT_EQ(playback->state()->currentWord->autoId, 8);
    // The pause of the old run must be gone, or it would go on with the new words.
    EXPECT_EQ(clock.pendingTimers(), 0);

    playback->clearItems();
    EXPECT_EQ(playback->state()->currentIndex, 0);
    EXPECT_FALSE(playback->state()->currentWord);
}

TEST_F(WordDictationPlaybackSessionTest, AnEmptyListPlaysNothingAndStepsDoNothing)
{
    // Nothing was configured, so this is the list a new session has. The task still has to end by
    // itself, which driveIdle waits for.
    run(playback->start());
    driveIdle();
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(playback->state()->currentIndex, 0);
    EXPECT_FALSE(playback->state()->currentWord);
    // Counted after start(), so only what the two steps publish would show.
    const int published = publications;
    run(playback->next());
    driveIdle();
    run(playback->previous());
    driveIdle();
    EXPECT_EQ(publications, published);
    EXPECT_EQ(completions, 0);
}

TEST_F(WordDictationPlaybackSessionTest, NextOnTheLastWordEndsTheDictationAndPreviousStopsAtTheFirst)
{
    playback->configure({false, false, 5, 2}, 1, {dictationWord(1), dictationWord(2)});
    // There is no word after index 1, so the step completes the dictation without a sound, even
    // with automatic off.
    run(playback->next());
    driveIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loads(), 0);
    run(playback->previous());
    driveIdle();
    EXPECT_EQ(playback->state()->currentIndex, 0);
    // Already at the first word, so this adds no load to the two from the step before.
    run(playback->previous());
    driveIdle();
    // Times is 2, but a manual step plays one pass; two passes would have made four loads.
    EXPECT_EQ(loads(), 2); // the word and its meaning
}

TEST_F(WordDictationPlaybackSessionTest, DisposeInAPauseEndsItAndPublishesNothingMore)
{
    playback->configure({false, true, 5, 2}, 0, {dictationWord(1), dictationWord(2)});
    run(playback->start());
    // A pending timer after the word's sound means that the run is waiting between its two passes.
    drive([&] { return events.contains(QStringLiteral("0 load w1.mp3")) && clock.pendingTimers() > 0; });
    const int published = publications;
    playback->dispose();
    // A second dispose has to be harmless, so it is called twice in a row.
    playback->dispose();
    // The task from start() must finish as well, and not stay suspended on a pause that will not
    // end.
    ASSERT_TRUE(movra::test::runUntil([&] { return running->done; }));
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Longer than the 2 second pass pause and the 5 second interval, so a timer that survived
    // would fire here.
    clock.advance(10s);
    movra::test::processPending();
    EXPECT_EQ(publications, published);
    EXPECT_EQ(loads(), 3); // the prompt, the word and its meaning
    EXPECT_TRUE(playback->isDisposed());
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
