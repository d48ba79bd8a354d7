// The dialogue tab's player on fake players: what it loads (source and
// start position), what it leaves in its value, the end of the book, and
// the speed and loop it keeps in the stored menu setting.

#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_audio_session.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using Sentences = ReadingTabAudioSession::Sentences;

// Each lookup misses, so a sentence is loaded from its own address, and that address is what
// loads() later reads out of the log.
class ScenePassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// `count` sentences "s0".. with two timed words each (0-300, 400-800 ms).
Sentences sceneBook(int count)
{
    Sentences sentences;
    for (int i = 0; i < count; ++i) {
        SceneBookSentenceItemBean sentence;
        sentence.voiceUs = QStringLiteral("https://a/s%1.mp3").arg(i);
        sentence.wordList = std::vector<shared::SentenceTextWordBean>{
            shared::SentenceTextWordBean{.words = QStringLiteral("Hi")},
            shared::SentenceTextWordBean{.words = QStringLiteral("there")}};
        // The gap from 300 to 400 ms belongs to no word. A position of 120 falls in word 0, and
        // 450 and 520 both fall in word 1.
        sentence.wordList->at(0).beginTime = 0;
        sentence.wordList->at(0).endTime = 300;
        sentence.wordList->at(1).beginTime = 400;
        sentence.wordList->at(1).endTime = 800;
        sentences.push_back(sentence);
    }
    return sentences;
}

// Builds the player on a fake runtime and a fake clock, with settings in a temporary folder. Tests
// steer it through `sentences` and `current`, and read the results from the log and from the
// player's state.
class ReadingTabAudioSessionTest : public ::testing::Test
{
protected:
    ReadingTabAudioSessionTest()
    {
        // Storage has to be ready before make(), since the player takes its speed and loop from it
        // when it is built.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<ScenePassThroughCache>(), log, players);
        // Only the address of `owner` matters: it is the key of the session, and the destructor
        // disposes the session by the same key.
        session = runtime->session(&owner);
    }
    ~ReadingTabAudioSessionTest() override
    {
        // The player uses the session, so it goes first, then the session, and the storage last.
        player.reset();
        runtime->disposeSession(&owner);
        core::AppStorage::resetForTests();
    }

    void make(Sentences book)
    {
        sentences = std::move(book);
        // The callbacks read the fixture's fields at the time of the call, so a test can change
        // `sentences` or `current` without telling the player. The third one is how the player
        // itself moves the current sentence.
        player = std::make_unique<ReadingTabAudioSession>(
            session, [this] { return sentences; }, [this] { return current; },
            [this](int index) { current = index; }, [this] { ++endsOfBook; });
    }
    vanto_audio::test::FakeMediaPlayer *latest() const { return players.empty() ? nullptr : players.back(); }
    bool sessionPlaying() const { return session->snapshot().status == vanto_audio::AudioSessionStatus::playing; }
    void waitPlaying()
    {
        // Both flags are needed, as the session and the player need not change in the same turn. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(movra::test::runUntil([this] { return sessionPlaying() && player->isPlaying(); }, 10'000))
            << loads().join(' ').toStdString();
    }
    void finishSentence()
    {
        // A sentence can only finish once it plays, so this waits first, then runs the pending
        // work that moves the player on.
        waitPlaying();
        latest()->finish();
        movra::test::processPending();
    }
    // "s1@0": the sentence loaded and its start position.
    QStringList loads() const
    {
        QStringList out;
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")))
                out << call.mid(5).remove(QStringLiteral("https://a/")).remove(QStringLiteral(".mp3")).replace(
                    QStringLiteral(" at "), QStringLiteral("@"));
        return out;
    }
    QStringList speeds() const { return log->calls.filter(QRegularExpression(QStringLiteral("^speed "))); }
    QJsonObject stored() const
    {
        // With nothing stored the text is empty, the parse fails and the result is an empty
        // object, not an error.
        return QJsonDocument::fromJson(core::AppStorage::getString(QStringLiteral("aiSentenceMenuSetting"))
                                           .value_or(QString())
                                           .toUtf8())
            .object();
    }
    // `n` counts all loads in the log since the test began or the log was cleared, not those made
    // after this call.
    void waitLoads(int n)
    {
        ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() >= n; }, 10'000)) << loads().join(' ').toStdString();
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Declared after `clock`, which it refers to, so it is destroyed before it.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    std::unique_ptr<ReadingTabAudioSession> player;
    Sentences sentences;
    int current = 0;
    int endsOfBook = 0;
};

TEST_F(ReadingTabAudioSessionTest, PlaysByItselfOnceWhenTheSentencesArrive)
{
    make({});
    // An empty list must not use up the one automatic start.
    player->updateSentences({});
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty()) << "an empty list keeps the start pending";
    sentences = sceneBook(3);
    player->updateSentences(sentences);
    EXPECT_TRUE(loads().isEmpty()) << "the start waits one turn";
    // Moving the clock by zero is enough to run the queued start, so it waits for a turn but for
    // no time.
    clock.advance(platform::Millis(0));
    waitPlaying();
    EXPECT_EQ(loads(), QStringList{"s0@0"});

    player->stop();
    player->updateSentences(sentences);
    player->updateSentences(sceneBook(2));
    clock.advance(platform::Millis(0));
    movra::test::processPending();
    EXPECT_EQ(loads(), QStringList{"s0@0"}) << "the automatic start runs once";
    EXPECT_FALSE(player->isPlaying());

    // A pause before the sentences arrive cancels the start.
    player.reset();
    // Cleared so that loads() shows only what the next player does.
    log->calls.clear();
    make({});
    player->stop();
    player->updateSentences(sceneBook(2));
    clock.advance(platform::Millis(0));
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty());
}

TEST_F(ReadingTabAudioSessionTest, PauseResumesWhereTheHighlightLastMovedAnotherSentenceFromZero)
{
    make(sceneBook(3));
    player->play();
    waitPlaying();
    // Position 120 lights word 0 and 450 lights word 1. 520 is still in word 1, so the kept time
    // stays at 450, and a resume starts there and not at 520.
    latest()->emitPosition(120);
    latest()->emitPosition(450);
    latest()->emitPosition(520);
    movra::test::processPending();
    EXPECT_EQ(player->selection().word(), 1);
    EXPECT_EQ(player->state().currentAudioTime, 450);
    player->stop();
    EXPECT_EQ(player->state().pausedSelectIndex, 0);
    EXPECT_EQ(player->state().pausedPosition, 450);

    player->play();
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("s0@450"));
    EXPECT_EQ(player->selection().word(), 1) << "a resume keeps the lit word";
    waitPlaying();
    player->stop();

    // The pause point belongs to sentence 0. With sentence 2 current it does not apply, so the
    // load starts at 0 and no word is lit.
    current = 2;
    player->play();
    waitLoads(3);
    EXPECT_EQ(loads().last(), QStringLiteral("s2@0"));
    EXPECT_EQ(player->selection().sentence(), 2);
    EXPECT_EQ(player->selection().word(), -1);
}

TEST_F(ReadingTabAudioSessionTest, AStopFromOutsideForgetsTheResumePoint)
{
    make(sceneBook(2));
    player->play();
    waitPlaying();
    latest()->emitPosition(450);
    movra::test::processPending();
    // The player's own stop records sentence 0 at 450. The session's stop below comes from outside
    // the player and must wipe that record, so the next play starts at 0.
    player->stop();
    movra::test::processPending();
    movra::test::await(session->stop());
    EXPECT_EQ(player->state().pausedSelectIndex, -1);
    EXPECT_FALSE(player->isPlaying());
    player->play();
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("s0@0"));

    waitPlaying();
    movra::test::await(session->stop());
    EXPECT_FALSE(player->isPlaying()) << "an outside stop while playing";
    EXPECT_EQ(player->state().pausedSelectIndex, -1);
}

TEST_F(ReadingTabAudioSessionTest, TheEndOfTheBookOnceThenTheFirstSentenceAndTheLoopSkipsIt)
{
    make(sceneBook(2));
    player->play();
    // Finishing s0 loads s1. Finishing s1 reports the end of the book, sets `current` back to 0
    // and loads s0 again: two finishes, three loads.
    finishSentence();
    finishSentence();
    waitLoads(3);
    EXPECT_EQ(loads(), (QStringList{"s0@0", "s1@0", "s0@0"}));
    EXPECT_EQ(endsOfBook, 1);
    EXPECT_EQ(current, 0);

    player->toggleLoop(true);
    // The loop is stored as 4 when on and 1 when off.
    EXPECT_EQ(stored().value(QStringLiteral("loopSelectId")).toInt(), 4);
    current = 1;
    // This is the fourth load, and each of the two finishes repeats s1, which makes six.
    // `endsOfBook` stays at 1 although s1 is the last sentence.
    player->playFromStart();
    finishSentence();
    finishSentence();
    waitLoads(6);
    EXPECT_EQ(loads().mid(3), (QStringList{"s1@0", "s1@0", "s1@0"}));
    EXPECT_EQ(endsOfBook, 1);
    player->toggleLoop(false);
    EXPECT_EQ(stored().value(QStringLiteral("loopSelectId")).toInt(), 1);
}

TEST_F(ReadingTabAudioSessionTest, StoredSettingsAndTheSpeed)
{
    // A speed of 7 and one stored as text both give index 2, the same as with no usable setting,
    // while 0 is a valid index and is kept. 3.9 is cut to 3, not rounded. Of the loop ids here
    // only 4 turns the loop on.
    const struct
    {
        const char *stored;
        int speedIndex;
        bool loop;
    } cases[] = {
        {R"({"speed":7,"loopSelectId":4})", 2, true},
        {R"({"speed":0,"loopSelectId":1})", 0, false},
        {R"({"speed":3.9,"loopSelectId":2})", 3, false},
        {R"({"speed":"4"})", 2, false},
        {"[1]", 2, false},
        {"{broken", 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before make(), because the checks below expect the values right after the player
        // is built.
        core::AppStorage::setString(QStringLiteral("aiSentenceMenuSetting"), QString::fromUtf8(c.stored));
        make(sceneBook(1));
        EXPECT_EQ(player->speedIndex(), c.speedIndex);
        EXPECT_EQ(player->singleSentenceLoop(), c.loop);
        player.reset();
    }

    core::AppStorage::setString(QStringLiteral("aiSentenceMenuSetting"), QStringLiteral(R"({"coverIndex":3})"));
    make(sceneBook(2));
    player->changeSpeed(4);
    EXPECT_TRUE(speeds().isEmpty()) << "no speed is set while not playing";
    // The speed is merged into the stored object, so the `coverIndex` that was already there
    // survives.
    EXPECT_EQ(stored(), (QJsonObject{{"coverIndex", 3}, {"speed", 4}}));
    player->play();
    waitLoads(1);
    waitPlaying();
    // Index 1 reaches the fake player as "speed 0.8". The change arrives later than the call,
    // hence the wait.
    player->changeSpeed(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return speeds().contains(QStringLiteral("speed 0.8")); }, 10'000))
        << log->calls.join(' ').toStdString();
}

TEST_F(ReadingTabAudioSessionTest, ANewBookKeepsSpeedAndLoopAndStartsAgainAndMissingAudioIsSkipped)
{
    Sentences book = sceneBook(2);
    // Sentence 1 has no address, so playing it must end with no load and with the player idle.
    book[1].voiceUs = QString();
    make(book);
    player->changeSpeed(3);
    player->updateSentences(sentences);
    clock.advance(platform::Millis(0));
    waitPlaying();
    current = 1;
    player->stop();
    player->play();
    movra::test::processPending();
    EXPECT_FALSE(player->isPlaying()) << "a sentence without audio is not played";
    EXPECT_EQ(loads(), QStringList{"s0@0"});

    // Stops playback and arms the automatic start again while the speed index stays 3. The next
    // updateSentences therefore loads s0 without a call to play().
    player->resetForNewBook();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->speedIndex(), 3);
    current = 0;
    sentences = sceneBook(3);
    player->updateSentences(sentences);
    clock.advance(platform::Millis(0));
    waitLoads(2);
    EXPECT_EQ(loads().last(), QStringLiteral("s0@0"));
    waitPlaying();

    // Set only now, so the earlier loads succeed. The new book gives sentence 1 an address, so
    // this is a load that fails, unlike the missing audio above.
    log->failingSources = {QStringLiteral("https://a/s1.mp3")};
    current = 1;
    player->playFromStart();
    ASSERT_TRUE(movra::test::runUntil([&] { return !player->isPlaying(); }, 10'000)) << "a failed start";
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
