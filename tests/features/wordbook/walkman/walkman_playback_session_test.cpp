// The walkman's player on fake players and the fake clock. A driver plays
// every clip to its end at once and moves the clock to the next pause, so
// each case reads as one ordered list of clock times, phases and clips.

#include "features/wordbook/walkman/walkman_playback_session.h"

#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook::walkman {
namespace {

using platform::Json;
using vanto_audio::AudioSessionStatus;

// Every lookup misses, so the clip addresses in the log stay the ones the words were given and can
// be compared as text.
class PassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

QString clip(const QString &name) { return QStringLiteral("https://a/%1.mp3").arg(name); }

// A word with `pieces` syllable pieces (each with its clip), a translation
// clip and one sentence.
BookWordsWalkmanItemBean wordOf(const char *name, int pieces = 1)
{
    const QString word = QString::fromUtf8(name);
    Json split = Json::array();
    // Piece clips are the word plus its position, so "cat" with three pieces gets cat0, cat1 and
    // cat2. With the default of one piece the split list still exists and holds a single entry,
    // which the player does not read out as a piece.
    for (int i = 0; i < pieces; ++i)
        split.push_back(Json{{"wordsLetter", "x"}, {"letterVoice", clip(word + QString::number(i)).toStdString()}});
    // Only the British voice, split and sentence clip are filled in. The accent test relies on the
    // American ones being absent.
    return BookWordsWalkmanItemBean::fromJson(
        Json{{"autoId", 1},
             {"wordName", name},
             {"wordVoiceEn", clip(word).toStdString()},
             {"chineseVoice", clip(word + QStringLiteral("-zh")).toStdString()},
             {"enSyllableSplitData", Json{{"letterSplitDataList", split}}},
             {"bookWordsSentencesDataList",
              Json::array({Json{{"text", "A line."}, {"textVoiceEn", clip(word + QStringLiteral("-s")).toStdString()}}})}});
}

// Holds one player on one audio session and turns what it does into a list of strings. State
// changes come in through note(), loads through absorbLoads(), and drive() moves the player on. A
// test that wants times from zero or a list of its own clears events and sets start again first.
class WalkmanPlaybackSessionTest : public ::testing::Test
{
protected:
    WalkmanPlaybackSessionTest()
    {
        // The runtime is handed the same log and players list that the fixture reads, so both must
        // exist by now. They do, because members are built before this body runs.
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<PassThroughCache>(), log, players);
        session = runtime->session(&owner);
        make();
    }
    ~WalkmanPlaybackSessionTest() override
    {
        // The player goes before its session, so nothing that happens while the session is
        // disposed can reach note() through it.
        player.reset();
        runtime->disposeSession(&owner);
    }

    void make()
    {
        player = std::make_unique<WalkmanPlaybackSession>(session);
        // The connection has no context object, so it lasts as long as the player that sends the
        // signal. The fixture outlives the player, which keeps the captured pointer valid.
        QObject::connect(player.get(), &WalkmanPlaybackSession::stateChanged, [this] { note(); });
        // note() compares against this copy, so it has to start as the state of the new player.
        // Otherwise the first signal could be written down as a change that never happened.
        last = player->state();
    }

    // One entry per change of what shows: the clock time, the phase (with
    // the piece or letter), the mode when not automatic, a new index or pass.
    void note()
    {
        // Loads logged before this change are written first. Without it a clip would appear after
        // the phase that followed it.
        absorbLoads();
        const WalkmanPlaybackState &now = player->state();
        // The signal also comes for changes that are not compared here, such as a new repeat count
        // or word list. Those add no entry, so the expected lists hold only steps of playback.
        if (now.mode == last.mode && now.phase == last.phase && now.currentIndex == last.currentIndex
            && now.currentRepeat == last.currentRepeat && now.currentSyllableIndex == last.currentSyllableIndex
            && now.currentLetterIndex == last.currentLetterIndex)
            return;
        // An entry is built from left to right, for example "7000 idle #1 r1": at 7000 ms,
        // automatic mode, phase idle, now on index 1 and back on pass 1. The same phase in mode
        // word would read "7000 word:idle".
        QString entry = QStringLiteral("%1 ").arg(elapsed());
        if (now.mode != WalkmanPlaybackMode::automatic)
            entry += QString::fromLatin1(toText(now.mode)) + QLatin1Char(':');
        entry += QString::fromLatin1(toText(now.phase));
        if (now.phase == WalkmanPlaybackPhase::syllable)
            entry += QString::number(now.currentSyllableIndex);
        if (now.phase == WalkmanPlaybackPhase::letter)
            entry += QString::number(now.currentLetterIndex);
        // Index and pass are shown only when they differ from the last entry, so their presence
        // marks the exact step at which the player moved on.
        if (now.currentIndex != last.currentIndex)
            entry += QStringLiteral(" #%1").arg(now.currentIndex);
        if (now.currentRepeat != last.currentRepeat)
            entry += QStringLiteral(" r%1").arg(now.currentRepeat);
        last = now;
        events << entry;
    }
    // Measured from start and not from the clock's own origin, so a test can set start again and
    // read its next entries from 0.
    qint64 elapsed() const { return clock.monotonicMs() - start; }
    vanto_audio::test::FakeMediaPlayer *current() const { return players.empty() ? nullptr : players.back(); }

    // Plays each clip to its end and moves the clock to the next timer,
    // until `done` holds or nothing is left to do; loads show as "▶ source".
    bool drive(const std::function<bool()> &done)
    {
        // The automatic loop wraps round its list and need never end by itself. The limit turns a
        // condition that is never met into false instead of a hang.
        for (int round = 0; round < 4000; ++round) {
            movra::test::processPending();
            absorbLoads();
            // Asked before the current clip is finished, so a test that waits for a phase gets
            // control while that phase's clip is still playing.
            if (done())
                return true;
            if (session->snapshot().status == AudioSessionStatus::playing && current()) {
                current()->finish();
                continue;
            }
            // Work queued by the last step may start another clip. It runs before the clock is
            // touched, so time moves only when the player is really waiting and clips themselves
            // take 0 ms.
            movra::test::processPending();
            absorbLoads();
            if (session->snapshot().status == AudioSessionStatus::playing)
                continue;
            // No timer left means nothing more can happen, so the condition gets one last answer.
            // A test that passes a condition which is always false uses this to run the player
            // until it is at rest.
            if (!clock.fireNext())
                return done();
        }
        return false;
    }
    bool driveTo(qsizetype count)
    {
        // One round can add several entries, so the count may be passed. Tests that compare whole
        // lists cut the surplus off with head().
        return drive([&] { return events.size() >= count; });
    }
    void absorbLoads()
    {
        // seenCalls is a cursor into the log and is not reset when events is cleared. Each call is
        // therefore read once, and a test that is about to clear events calls this first so that
        // older loads do not turn up in the new list.
        for (; seenCalls < log->calls.size(); ++seenCalls) {
            const QString &call = log->calls.at(seenCalls);
            // A load line is "load ", the source, then possibly more after a space. Taking the
            // part up to the first space leaves the bare source, so addresses used here must not
            // contain spaces.
            if (call.startsWith(QLatin1String("load ")))
                events << QStringLiteral("%1 ▶%2").arg(elapsed()).arg(call.mid(5).section(QLatin1Char(' '), 0, 0));
            else if (call.startsWith(QLatin1String("speed ")))
                speeds << call.mid(6);
        }
    }
    QStringList head(qsizetype count) const { return events.mid(0, count); }

    // Member order matters from here on. The clock must exist before it is installed and before
    // start reads it, and since members go in reverse order it also outlives the player and the
    // runtime.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    qint64 start = clock.monotonicMs();
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    // Only the address is used, as the key under which the runtime keeps and disposes the session.
    // The value is never read.
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    std::unique_ptr<WalkmanPlaybackSession> player;
    WalkmanPlaybackState last;
    QStringList events;
    QStringList speeds;
    qsizetype seenCalls = 0;
};

// The entries of one pass of `word` from `at` ms: tokens w (word), p (its
// pieces), w2 (the word again), l (its letters), t (translation), s
// (sentence), W (the option pause of `pause` ms).
QStringList passOf(const QString &word, const QStringList &tokens, qint64 &at, int pieces, qint64 pause)
{
    QStringList out;
    // Stamps each entry with the current value of at. Only the W token moves it: "w t W s W" from
    // 0 with a pause of 2000 puts word and translation at 0, the sentence at 2000, and leaves at
    // on 4000 for the caller.
    auto entry = [&](const QString &text) { out << QStringLiteral("%1 %2").arg(at).arg(text); };
    for (const QString &token : tokens) {
        if (token == QLatin1String("w")) {
            entry(QStringLiteral("firstWord"));
            entry(QStringLiteral("▶") + clip(word));
        } else if (token == QLatin1String("w2")) {
            entry(QStringLiteral("secondWord"));
            entry(QStringLiteral("▶") + clip(word));
        } else if (token == QLatin1String("p")) {
            for (int i = 0; i < pieces; ++i) {
                entry(QStringLiteral("syllable%1").arg(i));
                entry(QStringLiteral("▶") + clip(word + QString::number(i)));
            }
        } else if (token == QLatin1String("l")) {
            // The split comes from the player itself, so only order and clips are compared here.
            // The split has its own test with written-out lists.
            const QStringList letters = WalkmanPlaybackSession::letters(word);
            for (int i = 0; i < letters.size(); ++i) {
                entry(QStringLiteral("letter%1").arg(i));
                // Letters play from files bundled with the application, so this is a bare asset
                // path and not an address made by clip().
                entry(QStringLiteral("▶assets/mp3/BCD/%1.mp3").arg(letters.at(i)));
            }
        } else if (token == QLatin1String("t")) {
            entry(QStringLiteral("translation"));
            entry(QStringLiteral("▶") + clip(word + QStringLiteral("-zh")));
        } else if (token == QLatin1String("s")) {
            entry(QStringLiteral("sentence"));
            entry(QStringLiteral("▶") + clip(word + QStringLiteral("-s")));
        } else if (token == QLatin1String("W")) {
            at += pause;
        }
    }
    return out;
}

// Runs all eight combinations of the three switches, each with a plain word and with a word in
// pieces. Pieces come right after the word and letters after the pieces. The sentence needs
// follow.
TEST_F(WalkmanPlaybackSessionTest, EachOptionRowPlaysItsSequence)
{
    const struct
    {
        bool follow, chinese, letter;
        const char *plain;    // a word of one piece
        // Without follow the sentence drops out but its pause stays, hence "W W". The exception is
        // all three switches off with pieces: the word is read a second time and there is no pause
        // at all.
        const char *withSplit; // a word of three pieces
    } rows[] = {
        {true, true, false, "w t W s W", "w p t W s W"},
        {true, false, false, "w W s W", "w p W s W"},
        {true, false, true, "w l W s W", "w p l W s W"},
        {true, true, true, "w l W t W s W", "w p l W t W s W"},
        {false, false, false, "w W", "w p w2"},
        {false, true, false, "w t W W", "w p t W W"},
        {false, false, true, "w l W W", "w p l W W"},
        {false, true, true, "w l W t W W", "w p l W t W W"},
    };
    for (const auto &row : rows) {
        for (const bool split : {false, true}) {
            SCOPED_TRACE(testing::Message() << "follow " << row.follow << " chinese " << row.chinese << " letter "
                                            << row.letter << (split ? " with pieces" : " plain"));
            events.clear();
            start = clock.monotonicMs();
            WalkmanOption option;
            option.follow = row.follow;
            option.chinese = row.chinese;
            option.letter = row.letter;
            // Two gives the pause of 2000 ms that is passed to passOf below.
            option.times = 2;
            const int pieces = split ? 3 : 1;
            // The second word is there only so that moving on shows up as "#1".
            player->configure(WordAudioType::en, option, {wordOf(split ? "cat" : "dog", pieces), wordOf("owl")});
            auto playing = player->playCurrent();
            qint64 at = 0;
            // The first entry is the mode going from idle to automatic while the phase is still
            // idle. Automatic is left out of entries, so only "idle" remains.
            QStringList expected{QStringLiteral("0 idle")};
            expected += passOf(split ? QStringLiteral("cat") : QStringLiteral("dog"),
                               QString::fromLatin1(split ? row.withSplit : row.plain).split(QLatin1Char(' ')), at,
                               pieces, 2000);
            // Straight on to the next word.
            expected << QStringLiteral("%1 idle #1").arg(at) << QStringLiteral("%1 firstWord").arg(at);
            ASSERT_TRUE(driveTo(expected.size()));
            EXPECT_EQ(head(expected.size()), expected);
            auto stopping = player->stop();
            movra::test::processPending();
            // Reads whatever the stop left in the log, so that the next round's list starts clean
            // once events is cleared.
            absorbLoads();
            // An equal playlist would leave the player as it is. Emptying it makes the next
            // configure a real change.
            player->configure(WordAudioType::en, option, {});
        }
    }
}

TEST_F(WalkmanPlaybackSessionTest, PassesRepeatAfterTwoSecondsAndTheListWraps)
{
    WalkmanOption option;
    option.follow = false;
    option.chinese = false;
    player->configure(WordAudioType::en, option, {wordOf("cat"), wordOf("dog")});
    // The number is of extra passes, so 2 is stored as 3 passes in all.
    player->setRepeatCount(2);
    EXPECT_EQ(player->state().repeatCount, 3);
    auto playing = player->playCurrent();
    // A pass is the word and a pause of 1000 ms, and 2000 ms more lie between passes of the same
    // word: 0, 3000, 6000. After the last pass only the 1000 remain, so the next word starts at
    // 7000.
    const QStringList expected{
        "0 idle",         "0 firstWord",    "0 ▶https://a/cat.mp3",   "3000 idle r2",   "3000 firstWord",
        "3000 ▶https://a/cat.mp3", "6000 idle r3",  "6000 firstWord", "6000 ▶https://a/cat.mp3",
        "7000 idle #1 r1", "7000 firstWord", "7000 ▶https://a/dog.mp3", "10000 idle r2"};
    ASSERT_TRUE(driveTo(expected.size()));
    EXPECT_EQ(head(expected.size()), expected);
    // Past the last word, back to the first.
    ASSERT_TRUE(drive([&] { return player->state().currentIndex == 0 && player->state().currentRepeat == 1; }));
    // The second word starts at 7000, repeats at 10000 and 13000, and its last pause ends at
    // 14000, where index and pass both go back to their first values.
    EXPECT_TRUE(events.contains(QStringLiteral("14000 idle #0 r1"))) << events.join(QLatin1Char('|')).toStdString();
}

TEST_F(WalkmanPlaybackSessionTest, StepsWrapBothWaysAndTheOptionPauseIsClamped)
{
    WalkmanOption option;
    option.follow = false;
    option.chinese = false;
    const struct
    {
        const char *name;
        std::vector<const char *> words;
        // The pause is this many seconds held between 1 and 3: 0 still waits 1000 ms and 7 waits
        // 3000 ms.
        qint64 times;
        int from;
        std::function<QCoro::Task<void>(WalkmanPlaybackSession &)> step;
        int to;
        qint64 pause;
    } cases[] = {
        {"previous on the first", {"a", "b", "c", "d", "e"}, 1, 0,
         [](WalkmanPlaybackSession &p) { return p.previous(); }, 4, 1000},
        {"next on the last", {"a", "b", "c", "d", "e"}, 1, 4, [](WalkmanPlaybackSession &p) { return p.next(); }, 0,
         1000},
        {"next on the only word", {"a"}, 0, 0, [](WalkmanPlaybackSession &p) { return p.next(); }, 0, 1000},
        {"a chosen word, times 7", {"a", "b", "c"}, 7, 0,
         [](WalkmanPlaybackSession &p) { return p.selectIndex(2); }, 2, 3000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        option.times = c.times;
        std::vector<BookWordsWalkmanItemBean> words;
        for (const char *name : c.words)
            words.push_back(wordOf(name));
        player->configure(WordAudioType::en, option, words);
        // A start other than the first word is reached by playing it and stopping, since a stop
        // keeps the index.
        if (c.from != 0) {
            auto chosen = player->selectIndex(c.from);
            ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::firstWord; }));
            auto stopped = player->stop();
            movra::test::processPending();
        }
        ASSERT_EQ(player->state().currentIndex, c.from);
        absorbLoads();
        events.clear();
        start = clock.monotonicMs();
        auto stepping = c.step(*player);
        const QString word = QString::fromLatin1(c.words[size_t(c.to)]);
        // A step gives three entries at 0: idle, firstWord and the load. The fourth comes only
        // after the option pause, so its time is the pause itself.
        ASSERT_TRUE(driveTo(3));
        EXPECT_EQ(player->state().currentIndex, c.to);
        EXPECT_EQ(events.at(2), QStringLiteral("0 ▶") + clip(word));
        ASSERT_TRUE(driveTo(4));
        EXPECT_TRUE(events.at(3).startsWith(QString::number(c.pause) + QLatin1Char(' '))) << events.at(3).toStdString();
        auto stopping = player->stop();
        movra::test::processPending();
        player->configure(WordAudioType::en, option, {});
    }
    // Out of range, or with nothing to play: nothing happens.
    auto outside = player->selectIndex(0);
    // The last round left the list empty, so even index 0 is out of range and there is no length
    // to wrap around.
    auto onward = player->next();
    movra::test::processPending();
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
}

TEST_F(WalkmanPlaybackSessionTest, ThePiecesPositionStaysUntilLettersOrTheNextWord)
{
    WalkmanOption option;
    option.letter = false;
    player->configure(WordAudioType::en, option, {wordOf("cat", 3), wordOf("dog")});
    auto playing = player->playCurrent();
    const auto reached = [&](WalkmanPlaybackPhase phase) {
        return drive([&] { return player->state().phase == phase; });
    };
    // Three pieces end on position 2. The phases after them do not touch it, so it is still 2 in
    // the translation and again in the sentence.
    ASSERT_TRUE(reached(WalkmanPlaybackPhase::translation));
    EXPECT_EQ(player->state().currentSyllableIndex, 2);
    ASSERT_TRUE(reached(WalkmanPlaybackPhase::sentence));
    EXPECT_EQ(player->state().currentSyllableIndex, 2);
    // Moving to another word sets it back to -1, which stands for no piece.
    ASSERT_TRUE(drive([&] { return player->state().currentIndex == 1; }));
    EXPECT_EQ(player->state().currentSyllableIndex, -1);

    // The letters clear it.
    auto stopping = player->stop();
    option.letter = true;
    player->configure(WordAudioType::en, option, {wordOf("cat", 3), wordOf("dog")});
    auto again = player->selectIndex(0);
    // The driver halts before the first letter's clip is finished, so the letter position is still
    // 0 when it is read.
    ASSERT_TRUE(reached(WalkmanPlaybackPhase::letter));
    EXPECT_EQ(player->state().currentSyllableIndex, -1);
    EXPECT_EQ(player->state().currentLetterIndex, 0);
}

TEST_F(WalkmanPlaybackSessionTest, TheAccentChoosesSyllablesAndVoicesWithTheOtherAsFallBack)
{
    // Two British pieces and, below, one American piece. The different counts tell which split was
    // chosen.
    BookWordsWalkmanItemBean both = wordOf("cat", 2);
    both.usSyllableSplitData = BookUnitWordsSyllableDataBean::fromJson(
        Json{{"letterSplitDataList", Json::array({Json{{"wordsLetter", "us"}}})}});
    both.wordVoiceUs = clip(QStringLiteral("cat-us"));
    player->configure(WordAudioType::us, {}, {both});
    ASSERT_EQ(player->state().syllables.size(), 1u);
    EXPECT_EQ(player->state().syllables[0].wordsLetter, QStringLiteral("us"));
    ASSERT_TRUE(player->state().sentence.has_value());
    // The words are the same and only the accent differs, which is enough to have the pieces
    // chosen again.
    player->configure(WordAudioType::en, {}, {both});
    EXPECT_EQ(player->state().syllables.size(), 2u);
    // Only the British split: the American accent falls back to it.
    player->configure(WordAudioType::us, {}, {wordOf("dog", 3)});
    EXPECT_EQ(player->state().syllables.size(), 3u);
    auto word = player->playWord();
    // The player is idle before it starts as well as after it ends. Asking for two entries first
    // keeps the wait from ending before anything has played.
    ASSERT_TRUE(drive([&] { return events.size() >= 2 && player->state().mode == WalkmanPlaybackMode::idle; }));
    EXPECT_TRUE(events.contains(QStringLiteral("0 ▶") + clip(QStringLiteral("dog"))));
}

TEST_F(WalkmanPlaybackSessionTest, RepeatChangesAndManualPlaysEndTheLoop)
{
    player->configure(WordAudioType::en, {}, {wordOf("cat"), wordOf("dog")});
    auto playing = player->playCurrent();
    ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::translation; }));
    // Changing the count in the middle of a pass ends the loop within the call: the mode is read
    // as idle with no events processed in between. The word stays and the pass returns to 1.
    player->setRepeatCount(1);
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
    EXPECT_EQ(player->state().repeatCount, 2);
    EXPECT_EQ(player->state().currentRepeat, 1);
    // Counted before running to rest, so one further clip from the ended loop would change the
    // number.
    const qsizetype loadsBefore = log->calls.filter(QStringLiteral("load ")).size();
    drive([] { return false; });
    EXPECT_EQ(log->calls.filter(QStringLiteral("load ")).size(), loadsBefore);
    EXPECT_EQ(player->state().currentIndex, 0);

    // A manual word during the loop: once, in mode word, idle after.
    auto again = player->playCurrent();
    ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::sentence; }));
    events.clear();
    start = clock.monotonicMs();
    auto word = player->playWord();
    drive([] { return false; });
    // The loop is ended first, which gives the leading "idle:idle", and only then does mode word
    // begin. The sentence below starts from idle already, so its list has no such entry.
    EXPECT_EQ(events, (QStringList{"0 idle:idle", "0 word:idle", "0 word:firstWord", "0 ▶https://a/cat.mp3",
                                   "0 idle:idle"}));
    events.clear();
    auto sentence = player->playSentence();
    drive([] { return false; });
    EXPECT_EQ(events, (QStringList{"0 sentence:idle", "0 sentence:sentence", "0 ▶https://a/cat-s.mp3",
                                   "0 idle:idle"}));
    EXPECT_EQ(player->state().currentIndex, 0);
}

TEST_F(WalkmanPlaybackSessionTest, AnEqualPlaylistKeepsTheLoopAndAnotherStopsIt)
{
    WalkmanOption option;
    player->configure(WordAudioType::en, option, {wordOf("cat"), wordOf("dog")});
    auto playing = player->playCurrent();
    ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::translation; }));
    // The words are built anew, so they are compared by their contents. Equal contents leave the
    // running pass alone and it goes on to the sentence.
    player->configure(WordAudioType::en, option, {wordOf("cat"), wordOf("dog")});
    ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::sentence; }));
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::automatic);

    // A different list stops the loop within the call and shows its own first word straight away,
    // without starting it.
    player->configure(WordAudioType::en, option, {wordOf("owl")});
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
    EXPECT_EQ(player->state().currentWord->wordName, QStringLiteral("owl"));
    player->clearPlaylist();
    EXPECT_FALSE(player->state().currentWord.has_value());
    EXPECT_EQ(player->state().currentIndex, 0);
    auto nothing = player->playCurrent();
    drive([] { return false; });
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
}

TEST_F(WalkmanPlaybackSessionTest, LettersWithoutAClipArePassedOver)
{
    const struct
    {
        const char *word;
        QStringList letters;
    } words[] = {
        {"T-shirt", {"t", "-", "s", "h", "i", "r", "t"}},
        {"o'clock", {"o", "c", "l", "o", "c", "k"}},
        {"ice cream", {"i", "c", "e", "c", "r", "e", "a", "m"}},
        {"Mr.", {"m", "r", "."}},
    };
    // Letters come out in lower case. Apostrophes and spaces are dropped, while a hyphen and a
    // full stop keep a place, so "Mr." has three entries.
    for (const auto &w : words)
        EXPECT_EQ(WalkmanPlaybackSession::letters(QString::fromUtf8(w.word)), w.letters) << w.word;
    EXPECT_EQ(WalkmanPlaybackSession::letterClip(QStringLiteral("-")), QStringLiteral("assets/mp3/BCD/-.mp3"));
    EXPECT_EQ(WalkmanPlaybackSession::letterClip(QStringLiteral("é")), std::nullopt);
    EXPECT_EQ(WalkmanPlaybackSession::letterClip(QStringLiteral("/")), std::nullopt);
    // Every clip a letter can name ships with the application.
    for (const QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789-")) {
        // The prefix ":/" looks in the resources built into the program, not on disk.
        const QString path = QStringLiteral(":/") + *WalkmanPlaybackSession::letterClip(QString(c));
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }

    WalkmanOption option;
    option.follow = false;
    option.chinese = false;
    option.letter = true;
    player->configure(WordAudioType::en, option, {wordOf("Mr."), wordOf("dog")});
    auto playing = player->playCurrent();
    ASSERT_TRUE(drive([&] { return player->state().currentIndex == 1; }));
    // The first three entries are the start and the word's own clip. The full stop then shows as
    // letter2 with no load after it, and the two pauses of 1000 ms bring the next word to 2000.
    EXPECT_EQ(events.mid(3, 6),
              (QStringList{"0 letter0", "0 ▶assets/mp3/BCD/m.mp3", "0 letter1", "0 ▶assets/mp3/BCD/r.mp3",
                           "0 letter2", "2000 idle #1"}));
}

TEST_F(WalkmanPlaybackSessionTest, AFailedClipOrAnOutsideStopEndsIdleOnTheSameWord)
{
    // The failing clip is the second word's translation. It comes before the first pause, which is
    // why the run ends at time 0.
    log->failingSources << clip(QStringLiteral("dog-zh"));
    player->configure(WordAudioType::en, {}, {wordOf("cat"), wordOf("dog")});
    auto playing = player->selectIndex(1);
    drive([] { return false; });
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
    EXPECT_EQ(player->state().currentIndex, 1);
    EXPECT_EQ(events.last(), QStringLiteral("0 idle:idle"));

    // Stops from outside, during a clip and during a pause: nothing resumes.
    int other = 0;
    // A second session on the same runtime. Playing on it takes the sound away from the first one,
    // which the player must treat as a stop.
    auto otherSession = runtime->session(&other);
    const struct
    {
        const char *name;
        bool inPause;
        std::function<void()> stop;
    } stops[] = {
        {"another session plays", false,
         [&] {
             vanto_audio::AudioRequest request;
             request.source = vanto_audio::UrlAudioSource{clip(QStringLiteral("elsewhere"))};
             [[maybe_unused]] auto elsewhere = otherSession->playRequest(request);
         }},
        {"the page's audio stops in a pause", true, [&] { session->stopPlayback(); }},
    };
    for (const auto &c : stops) {
        SCOPED_TRACE(c.name);
        auto again = player->selectIndex(0);
        // The translation phase covers both its clip and the pause after it. The pause is told
        // apart by nothing playing while a timer is pending.
        ASSERT_TRUE(drive([&] {
            return player->state().phase == WalkmanPlaybackPhase::translation
                   && (!c.inPause || (session->snapshot().status != AudioSessionStatus::playing && clock.pendingTimers() > 0));
        }));
        c.stop();
        movra::test::processPending();
        EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
        EXPECT_EQ(player->state().currentIndex, 0);
        // Counted after the stop has been processed, so the other session's own load is already
        // included and only a resumed loop could raise it.
        const qsizetype loads = log->calls.filter(QStringLiteral("load ")).size();
        drive([] { return false; });
        EXPECT_EQ(log->calls.filter(QStringLiteral("load ")).size(), loads);
    }
    // The key is the address of a local variable, so the session has to be given back before that
    // variable goes.
    runtime->disposeSession(&other);
}

TEST_F(WalkmanPlaybackSessionTest, EveryClipPlaysAtTheStoredSpeedAndANonPositiveOneAtNormal)
{
    for (const double speed : {1.5, 0.0, -2.0}) {
        SCOPED_TRACE(speed);
        // Speeds pile up over the whole fixture, so each round keeps only its own.
        speeds.clear();
        WalkmanOption option;
        // The speed is stored in interval. Zero and negative values must reach the player as 1.0,
        // and the loop must still run.
        option.interval = speed;
        player->configure(WordAudioType::en, option, {wordOf("cat")});
        auto playing = player->playCurrent();
        ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::sentence; }));
        EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::automatic);
        for (const QString &applied : speeds)
            EXPECT_EQ(applied.toDouble(), speed > 0 ? speed : 1.0);
        auto stopping = player->stop();
        movra::test::processPending();
        player->configure(WordAudioType::en, option, {});
    }
}

TEST_F(WalkmanPlaybackSessionTest, ALoopThatSoundsNothingEndsIdle)
{
    // Pieces and words without addresses, and no pause in the sequence.
    BookWordsWalkmanItemBean silent = BookWordsWalkmanItemBean::fromJson(
        Json{{"wordName", "hum"},
             {"enSyllableSplitData", Json{{"letterSplitDataList", Json::array({Json::object(), Json::object()})}}}});
    WalkmanOption option;
    option.follow = false;
    option.chinese = false;
    // With these switches and two pieces the sequence is word, pieces, word again, with no pause.
    // No clip and no timer would ever interrupt it, so the player has to end the loop itself or it
    // would go round the two words without end.
    player->configure(WordAudioType::en, option, {silent, silent});
    auto playing = player->playCurrent();
    drive([] { return false; });
    EXPECT_EQ(player->state().mode, WalkmanPlaybackMode::idle);
    EXPECT_TRUE(log->calls.filter(QStringLiteral("load ")).isEmpty());
    // The second piece still appears, so the silent pass was walked through and not refused at the
    // start.
    EXPECT_TRUE(events.contains(QStringLiteral("0 syllable1")));
}

TEST_F(WalkmanPlaybackSessionTest, DisposeEndsEverythingOnce)
{
    player->configure(WordAudioType::en, {}, {wordOf("cat")});
    auto playing = player->playCurrent();
    ASSERT_TRUE(drive([&] { return player->state().phase == WalkmanPlaybackPhase::translation; }));
    player->dispose();
    player->dispose();
    // Taken after the second dispose. Everything called later must leave both the state and the
    // list of entries as they are here.
    const WalkmanPlaybackState frozen = player->state();
    const qsizetype shown = events.size();
    auto again = player->playCurrent();
    player->configure(WordAudioType::en, {}, {wordOf("dog")});
    drive([] { return false; });
    EXPECT_EQ(player->state(), frozen);
    EXPECT_EQ(events.size(), shown);
}

} // namespace
} // namespace movra::features::wordbook::walkman
