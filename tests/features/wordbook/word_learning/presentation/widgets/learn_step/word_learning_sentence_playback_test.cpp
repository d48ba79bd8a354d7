/*
 * Checks that the mode of sentence playback follows the newest request. The mode changes as soon
 * as play is called, ignores the end of a playback that has been replaced, and goes back to idle
 * on the current one's end or a change of word. The shared audio fixture supplies the session and
 * a player that a test ends by hand, while the call log shows which speed was asked for.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/word_learning_sentence_playback.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using Mode = WordLearningSentencePlayback::Mode;

class WordLearningSentencePlaybackTest : public test::SessionAudioFixture
{
protected:
    void SetUp() override
    {
        playback.setAudioSession(session.get());
        playback.setWordId(7);
    }

    WordLearningSentencePlayback playback;
    const QString sentenceUrl = QStringLiteral("https://cdn.example/sentence.mp3");
};

TEST_F(WordLearningSentencePlaybackTest, ANewerPlayKeepsItsModeWhenTheOlderEndsLate)
{
    playback.play(sentenceUrl, false);
    ASSERT_TRUE(startsNext(sentenceUrl));
    EXPECT_EQ(playback.mode(), int(Mode::normal));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 1")));

    playback.play(sentenceUrl, true);
    // Nothing has run the event loop since play, so the mode must be set by the call itself and
    // not by the sound starting.
    EXPECT_EQ(playback.mode(), int(Mode::slow)) << "at once";
    ASSERT_TRUE(startsNext(sentenceUrl));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 0.5")));
    // Gives the replaced playback's ending its chance to arrive; if it cleared the mode, idle
    // would show here instead of slow.
    movra::test::processPending();
    EXPECT_EQ(playback.mode(), int(Mode::slow)) << "the first playback's end";

    player()->finish();
    EXPECT_TRUE(movra::test::runUntil([&] { return playback.mode() == int(Mode::idle); }));
}

TEST_F(WordLearningSentencePlaybackTest, AnotherWordResetsTheModeAndTheOldEndChangesNothing)
{
    playback.play(sentenceUrl, true);
    ASSERT_TRUE(startsNext(sentenceUrl));
    // Going from word 7 to word 8 while the sound still plays must clear the mode without waiting
    // for finish.
    playback.setWordId(8);
    EXPECT_EQ(playback.mode(), int(Mode::idle));
    playback.play(sentenceUrl, false);
    ASSERT_TRUE(startsNext(sentenceUrl));
    player()->finish();
    EXPECT_TRUE(movra::test::runUntil([&] { return playback.mode() == int(Mode::idle); }));
}

TEST_F(WordLearningSentencePlaybackTest, ASentenceWithoutAudioPlaysNothing)
{
    playback.play(QString(), false);
    EXPECT_EQ(playback.mode(), int(Mode::idle));
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningSentencePlaybackTest, ThePageIsKeptPerWord)
{
    // Word 7 keeps page 2, while word 8, never stored, reads as page 0.
    playback.storePage(7, 2);
    EXPECT_EQ(playback.storedPage(7), 2);
    EXPECT_EQ(playback.storedPage(8), 0);
}

} // namespace
} // namespace movra::features::wordbook
