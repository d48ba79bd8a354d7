// The selection's sounds on the engine's fake player: a play counts as
// completed only while it is the latest; stops (own or outside) and the
// disposal end it as interrupted; the accent's voice with its fallback.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_audio_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::english_chinese_selection {
namespace {

using Playback = EnglishChineseSelectionPlayback;
using vanto_audio::PlayResult;

// Plays the selection's sounds on the fixture's fake player and checks two things together: how
// each play ended and which sound the playback value names. A play is a task, so a test starts it,
// waits for its address to reach the player, then finishes, stops or replaces it and awaits the
// result. The last part needs no player and checks which voice address an option or a word gives.
const QString kDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kAnt = QStringLiteral("https://audio.example/ant.mp3");
const QString kBee = QStringLiteral("https://audio.example/bee.mp3");

class EnglishChineseSelectionAudioSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    // Uses the fixture's session, so a stop on the session reaches these sounds from outside.
    EnglishChineseSelectionAudioSession sounds{session};
};

TEST_F(EnglishChineseSelectionAudioSessionTest, APlayedSoundCompletesAndLeavesTheValueIdle)
{
    // Kept as a task: awaiting it here would block, since the fake player finishes only when told
    // to.
    auto ding = sounds.playCorrect();
    ASSERT_TRUE(startsNext(kDing));
    EXPECT_EQ(sounds.playback(), Playback::correctDing);
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(ding)), PlayResult::completed);
    EXPECT_EQ(sounds.playback(), Playback::idle);

    // No address: played at once, nothing loads.
    EXPECT_EQ(movra::test::await(sounds.playWrongOption(QString())), PlayResult::completed);
    EXPECT_EQ(sounds.playback(), Playback::idle);
    // The play without an address counts as completed, yet nothing reached the player.
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(EnglishChineseSelectionAudioSessionTest, AStopDuringTheDingInterruptsItThoughThePlayerCompletes)
{
    auto ding = sounds.playCorrect();
    ASSERT_TRUE(startsNext(kDing));
    sounds.stop();
    EXPECT_EQ(sounds.playback(), Playback::idle);
    // The player's end comes after the stop and must not turn the result into completed, or
    // whatever waits for the ding would carry on after a stop.
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(ding)), PlayResult::interrupted);
    EXPECT_EQ(sounds.playback(), Playback::idle);
}

TEST_F(EnglishChineseSelectionAudioSessionTest, ALaterPlaySupersedesTheFirst)
{
    auto first = sounds.playWord(kAnt);
    // The first sound has to be playing before the second starts, so that the test covers a sound
    // being cut off.
    ASSERT_TRUE(startsNext(kAnt));
    auto second = sounds.playWord(kBee);
    ASSERT_TRUE(startsNext(kBee));
    EXPECT_EQ(movra::test::await(std::move(first)), PlayResult::interrupted);
    // The end of the first play must leave the value alone, because it already belongs to the
    // second.
    EXPECT_EQ(sounds.playback(), Playback::word);
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(second)), PlayResult::completed);
    EXPECT_EQ(sounds.playback(), Playback::idle);
}

TEST_F(EnglishChineseSelectionAudioSessionTest, AnOutsideStopInterruptsAndSetsIdle)
{
    auto option = sounds.playWrongOption(kAnt);
    ASSERT_TRUE(startsNext(kAnt));
    EXPECT_EQ(sounds.playback(), Playback::wrongOption);
    session->stopPlayback();
    // The value is idle as soon as the session stops, before the task of the play is awaited.
    EXPECT_EQ(sounds.playback(), Playback::idle);
    EXPECT_EQ(movra::test::await(std::move(option)), PlayResult::interrupted);
}

TEST_F(EnglishChineseSelectionAudioSessionTest, AfterDisposalEveryPlayIsInterruptedWithoutSound)
{
    auto word = sounds.playWord(kAnt);
    ASSERT_TRUE(startsNext(kAnt));
    sounds.dispose();
    // A second disposal changes nothing.
    sounds.dispose();
    EXPECT_EQ(movra::test::await(std::move(word)), PlayResult::interrupted);
    EXPECT_EQ(movra::test::await(sounds.playCorrect()), PlayResult::interrupted);
    // An empty address completes at once on a live object, as the first test shows; after disposal
    // it is interrupted, so disposal counts before the address.
    EXPECT_EQ(movra::test::await(sounds.playWord(QString())), PlayResult::interrupted);
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(EnglishChineseSelectionAudioSessionTest, TheVoiceFollowsTheAccentAndFallsBack)
{
    const struct
    {
        const char *name;
        std::optional<QString> voice;
        std::optional<QString> voiceEn;
        WordAudioType type;
        QString expected;
    } rows[] = {
        {"American", kAnt, kBee, WordAudioType::us, kAnt},
        {"British", kAnt, kBee, WordAudioType::en, kBee},
        {"American without its voice", QString(), kBee, WordAudioType::us, kBee},
        {"British without voiceEn", kAnt, std::nullopt, WordAudioType::en, kAnt},
        {"neither", std::nullopt, std::nullopt, WordAudioType::us, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WordsExercisesResultBean option;
        option.voice = row.voice;
        option.voiceEn = row.voiceEn;
        // Options and words are different types with the same rule, so each row is checked on
        // both. With neither voice the result is an empty address, not an error.
        EXPECT_EQ(EnglishChineseSelectionAudioSession::optionVoice(option, row.type), row.expected);
        UserBookWordsStudyItemBean word;
        word.voice = row.voice;
        word.voiceEn = row.voiceEn;
        EXPECT_EQ(EnglishChineseSelectionAudioSession::wordVoice(word, row.type), row.expected);
    }
}

} // namespace
} // namespace movra::features::wordbook::english_chinese_selection
