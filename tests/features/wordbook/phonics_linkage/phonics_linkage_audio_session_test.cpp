// The page's sounds on the engine's fake player: what each play loads, when
// a piece tells that it sounds, the playback value through replaced plays,
// outside stops and disposal.

#include "features/wordbook/phonics_linkage/phonics_linkage_audio_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook::phonics_linkage {
namespace {

using Playback = PhonicsLinkagePlayback;

const QString kCake = QStringLiteral("https://audio.example/cake.mp3");

// Tests let a play run on the fake player, end it by hand with finish(), and watch the playback
// value follow. The base fixture is constructed before the member here, so its session can be
// handed over in the initializer.
class PhonicsLinkageAudioSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    PhonicsLinkageAudioSession sounds{session};
};

TEST_F(PhonicsLinkageAudioSessionTest, EachPlayLoadsItsSourceAndIdlesWhenItEnds)
{
    // The voice picks the folder of a piece: en loads from assets/man, us from assets/woman. A
    // missing address, a missing clip name and an empty one all start no load and leave the value
    // idle.
    const struct
    {
        const char *name;
        std::function<void(PhonicsLinkageAudioSession &)> play;
        QString source; // empty: nothing plays
        Playback playing;
    } rows[] = {
        {"a word", [](auto &s) { s.playWord(kCake); }, kCake, Playback::word},
        {"a piece in the en voice", [](auto &s) { s.playLetter(QStringLiteral("k"), WordAudioType::en); },
         QStringLiteral("assets/man/k.mp3"), Playback::letter},
        {"a piece in the us voice", [](auto &s) { s.playLetter(QStringLiteral("ei"), WordAudioType::us); },
         QStringLiteral("assets/woman/ei.mp3"), Playback::letter},
        {"no address", [](auto &s) { s.playWord({}); }, {}, Playback::idle},
        {"no clip name", [](auto &s) { s.playLetter(std::nullopt, WordAudioType::en); }, {}, Playback::idle},
        {"an empty clip name", [](auto &s) { s.playLetter(QString(), WordAudioType::us); }, {}, Playback::idle},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The play is not awaited, because it lasts until the sound ends and the test itself ends
        // the sound further down.
        row.play(sounds);
        if (row.source.isEmpty()) {
            // Nothing was loaded, so there is no sound to finish and the row stops here.
            EXPECT_TRUE(nothingMorePlays());
            EXPECT_EQ(sounds.value(), Playback::idle);
            continue;
        }
        ASSERT_TRUE(startsNext(row.source));
        EXPECT_EQ(sounds.value(), row.playing);
        // The fake player does not end a sound by itself. The end reaches the value through the
        // event loop, so the check waits for idle instead of reading it at once.
        player()->finish();
        EXPECT_TRUE(movra::test::runUntil([&] { return sounds.value() == Playback::idle; }));
    }
    EXPECT_EQ(toString(Playback::letter), QStringLiteral("PhonicsLinkagePlayback.letter"));
}

// The callback is called once in each outcome: when the clip sounds, when its load fails, and when
// there is no clip at all. A caller waiting for it is therefore not left hanging by a bad clip.
TEST_F(PhonicsLinkageAudioSessionTest, APieceTellsOnceThatItSoundsOrCannot)
{
    // Must be set before the rows play: the en voice turns the clip "x" into this path, and its
    // load then fails.
    log->failingSources << QStringLiteral("assets/man/x.mp3");
    const struct
    {
        const char *name;
        std::optional<QString> clip;
        bool held; // the load waits for the test: nothing is told before it
    } rows[] = {
        {"a clip that sounds", QStringLiteral("k"), true},
        {"a clip whose load fails", QStringLiteral("x"), false},
        {"no clip name", std::nullopt, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        int told = 0;
        // Set before the play, since the load it is to hold begins with that play.
        player()->holdLoads = row.held;
        sounds.playLetter(row.clip, WordAudioType::en, [&told] { ++told; });
        if (row.held) {
            // More loads than those already heard means this row's clip has reached the player and
            // is now held there.
            ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() > heard; }));
            // Gives a callback that comes too early the chance to arrive; without this the zero
            // below would prove little.
            movra::test::processPending();
            EXPECT_EQ(told, 0) << "told while the clip loads";
            player()->releaseLoad();
            ASSERT_TRUE(startsNext(wordbook::test::manVoiceClip(*row.clip)));
        }
        EXPECT_TRUE(movra::test::runUntil([&] { return told == 1; }));
        // Only the held row has a sound to end. The other two come back to idle without help.
        if (row.held)
            player()->finish();
        EXPECT_TRUE(movra::test::runUntil([&] { return sounds.value() == Playback::idle; }));
        // The wait above stops at the first call, so pending events are run before counting again
        // to catch a second one.
        movra::test::processPending();
        EXPECT_EQ(told, 1);
        // Brings the count of heard loads level with the log, so a later wait for a new load is
        // not met by an old one.
        heard = loads().size();
    }
}

// The value goes letter, word, idle. An end may set idle only if it belongs to the latest play;
// otherwise the piece's end would show idle while the word still sounds.
TEST_F(PhonicsLinkageAudioSessionTest, AWordStartedDuringAPieceIdlesOnlyWhenTheWordEnds)
{
    sounds.playLetter(QStringLiteral("k"), WordAudioType::en);
    ASSERT_TRUE(startsNext(QStringLiteral("assets/man/k.mp3")));
    ASSERT_EQ(sounds.value(), Playback::letter);

    // The word replaces the piece without a stop: the piece's end comes
    // while the word plays and leaves the value alone.
    sounds.playWord(kCake);
    ASSERT_TRUE(startsNext(kCake));
    // Lets the replaced piece's end arrive before the value is checked, which is the moment the
    // test is about.
    movra::test::processPending();
    EXPECT_EQ(sounds.value(), Playback::word);

    player()->finish();
    EXPECT_TRUE(movra::test::runUntil([&] { return sounds.value() == Playback::idle; }));
}

TEST_F(PhonicsLinkageAudioSessionTest, AnotherSessionTakingThePlayerIdlesAtOnceAndTheLateEndChangesNothing)
{
    sounds.playWord(kCake);
    ASSERT_TRUE(startsNext(kCake));
    // Connected after the word has started, so the change to word is not counted and the one
    // change expected below is the step to idle.
    QSignalSpy changes(&sounds, &PhonicsLinkageAudioSession::valueChanged);

    // An owner is given as an address, so a second int is enough to ask the runtime for another
    // session.
    int otherOwner = 0;
    auto other = runtime->session(&otherOwner);
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{QStringLiteral("https://audio.example/other.mp3")};
    request.purpose = vanto_audio::AudioPurpose::word;
    // The request goes to the other session directly. The sounds object gets no call of its own
    // and has to notice the loss of the player from its session.
    other->playRequest(std::move(request));
    EXPECT_TRUE(movra::test::runUntil([&] { return sounds.value() == Playback::idle; }));
    EXPECT_EQ(changes.count(), 1);

    // The other session's sound ends; the interrupted play changed nothing more.
    ASSERT_TRUE(movra::test::runUntil([&] { return other->snapshot().status == vanto_audio::AudioSessionStatus::playing; }));
    // The wait above makes sure the other sound is really playing, so that this ends it and not a
    // load still under way.
    players.back()->finish();
    movra::test::processPending();
    EXPECT_EQ(sounds.value(), Playback::idle);
    EXPECT_EQ(changes.count(), 1);
}

// After dispose() the value is frozen: it stays at word although the sound is stopped, and no
// change is signalled. Listeners therefore must not wait for idle once the object is disposed.
TEST_F(PhonicsLinkageAudioSessionTest, DisposalStopsOnceAndALateEndChangesNothing)
{
    sounds.playWord(kCake);
    ASSERT_TRUE(startsNext(kCake));
    QSignalSpy changes(&sounds, &PhonicsLinkageAudioSession::valueChanged);

    sounds.dispose();
    EXPECT_TRUE(movra::test::runUntil([&] { return log->calls.contains(QStringLiteral("stop")); }));
    movra::test::processPending();
    // The stop arrives through the event loop, so it is awaited first. The count is then taken as
    // a base for comparison, which leaves open how many stops the first dispose logs.
    const qsizetype stops = log->calls.count(QStringLiteral("stop"));
    sounds.dispose();
    player()->finish();
    movra::test::processPending();
    EXPECT_EQ(log->calls.count(QStringLiteral("stop")), stops) << "the second dispose stops nothing";
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(sounds.value(), Playback::word);

    // Plays after disposal play nothing; a piece tells so at once.
    int told = 0;
    sounds.playWord(kCake);
    sounds.playLetter(QStringLiteral("k"), WordAudioType::en, [&told] { ++told; });
    // Checked without running the event loop in between: the callback has to be called inside
    // playLetter() itself.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook::phonics_linkage
