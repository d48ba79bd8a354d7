// The article's sounds on the engine's fake player: only the latest
// sentence played to its end reports completion; later plays, stops (own
// or outside), feedback and the disposal end it as interrupted.

#include "features/wordbook/series_of_words/presentation/voice/series_detail_audio_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using Playback = SeriesDetailPlayback;
using vanto_audio::PlayResult;

const QString kDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kFailure = QStringLiteral("assets/mp3/failure.mp3");
const QString kFirst = QStringLiteral("https://audio.example/s0.mp3");
const QString kSecond = QStringLiteral("https://audio.example/s1.mp3");

// The fixture supplies the shared session, the fake player and the startsNext and nothingMorePlays
// checks. Each test starts a play, waits until the player has begun that clip, then ends or cuts
// it and awaits the result the play returned.
class SeriesDetailAudioSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    SeriesDetailAudioSession sounds{session};
    // Declared after sounds because members are built in that order and the spy connects to an
    // object that must already exist. Each recorded signal carries the sentence index as its first
    // argument.
    QSignalSpy completed{&sounds, &SeriesDetailAudioSession::sentenceCompleted};
};

TEST_F(SeriesDetailAudioSessionTest, ASentencePlayedToItsEndReportsItsIndexAndSetsIdle)
{
    auto play = sounds.playSentence(kFirst, 3);
    // The clip has to have started before finish() is called below, since finish() ends whatever
    // the fake player has in hand.
    ASSERT_TRUE(startsNext(kFirst));
    EXPECT_EQ(sounds.playback(), Playback::sentence);
    EXPECT_EQ(sounds.playingIndex(), 3);
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(play)), PlayResult::completed);
    EXPECT_EQ(sounds.playback(), Playback::idle);
    // -1 stands for no sentence, so index 0 stays usable for the first one.
    EXPECT_EQ(sounds.playingIndex(), -1);
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toInt(), 3);
}

TEST_F(SeriesDetailAudioSessionTest, ASupersededSentenceNeitherCompletesNorSetsIdle)
{
    auto first = sounds.playSentence(kFirst, 0);
    ASSERT_TRUE(startsNext(kFirst));
    // The first task is still unawaited here, so the second play begins while the first is
    // unfinished.
    auto second = sounds.playSentence(kSecond, 1);
    ASSERT_TRUE(startsNext(kSecond));
    EXPECT_EQ(movra::test::await(std::move(first)), PlayResult::interrupted);
    // Checked after the first play has returned: its late ending must not reset the state that now
    // belongs to sentence 1, so the index stays 1 and does not fall to -1.
    EXPECT_EQ(sounds.playback(), Playback::sentence);
    EXPECT_EQ(sounds.playingIndex(), 1);
    EXPECT_EQ(completed.count(), 0);
    player()->finish();
    EXPECT_EQ(movra::test::await(std::move(second)), PlayResult::completed);
    ASSERT_EQ(completed.count(), 1);
    // The one signal carries index 1, so it came from the second sentence and nothing was reported
    // for index 0.
    EXPECT_EQ(completed.at(0).at(0).toInt(), 1);
}

TEST_F(SeriesDetailAudioSessionTest, StopsInterruptTheSentenceThoughThePlayerCompletes)
{
    // Both ways to stop must give the same result: through this object, or directly on the session
    // it shares with others.
    const struct
    {
        const char *name;
        bool outside;
    } rows[] = {{"own stop", false}, {"outside stop", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The spy outlives the row, so a signal recorded in one row would otherwise be counted in
        // the next.
        completed.clear();
        auto play = sounds.playSentence(kFirst, 0);
        ASSERT_TRUE(startsNext(kFirst));
        if (row.outside)
            session->stopPlayback();
        else
            sounds.stop();
        // Idle is expected straight after the stop, before the player reports anything and before
        // the play is awaited.
        EXPECT_EQ(sounds.playback(), Playback::idle);
        // The player still reports a natural end after the stop. The play must answer interrupted
        // all the same, because the stop came first.
        player()->finish();
        EXPECT_EQ(movra::test::await(std::move(play)), PlayResult::interrupted);
        EXPECT_EQ(completed.count(), 0);
    }
}

TEST_F(SeriesDetailAudioSessionTest, FeedbackSupersedesASentenceWithTheAnswersClip)
{
    const struct
    {
        const char *name;
        bool correct;
        QString clip;
    } rows[] = {{"right", true, kDing}, {"wrong", false, kFailure}};
    // Both rows run on the same session, so the second also shows that a sentence can start again
    // after feedback has ended.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto sentence = sounds.playSentence(kFirst, 0);
        ASSERT_TRUE(startsNext(kFirst));
        auto feedback = sounds.playFeedback(row.correct);
        ASSERT_TRUE(startsNext(row.clip));
        EXPECT_EQ(movra::test::await(std::move(sentence)), PlayResult::interrupted);
        EXPECT_EQ(sounds.playback(), Playback::feedback);
        // Feedback belongs to no sentence, so the index of the superseded one is cleared while the
        // clip plays.
        EXPECT_EQ(sounds.playingIndex(), -1);
        player()->finish();
        EXPECT_EQ(movra::test::await(std::move(feedback)), PlayResult::completed);
        EXPECT_EQ(sounds.playback(), Playback::idle);
    }
    // Feedback that reaches its end completes its own play but emits no sentenceCompleted, which
    // is kept for sentences.
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(SeriesDetailAudioSessionTest, ASentenceWithoutAVoiceStopsWhatPlaysAndDoesNotComplete)
{
    auto first = sounds.playSentence(kFirst, 0);
    ASSERT_TRUE(startsNext(kFirst));
    // An empty address answers failed, yet the call still counts as the latest one: it cuts
    // sentence 0 and leaves the state idle, not on index 1.
    EXPECT_EQ(movra::test::await(sounds.playSentence(QString(), 1)), PlayResult::failed);
    EXPECT_EQ(movra::test::await(std::move(first)), PlayResult::interrupted);
    EXPECT_EQ(sounds.playback(), Playback::idle);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(SeriesDetailAudioSessionTest, AfterDisposalTwiceEveryPlayIsInterruptedWithoutSound)
{
    auto play = sounds.playSentence(kFirst, 0);
    ASSERT_TRUE(startsNext(kFirst));
    sounds.dispose();
    // The second call checks that disposing again is harmless.
    sounds.dispose();
    EXPECT_EQ(movra::test::await(std::move(play)), PlayResult::interrupted);
    EXPECT_EQ(movra::test::await(sounds.playSentence(kSecond, 1)), PlayResult::interrupted);
    // Before disposal an empty address answers failed; afterwards disposal takes precedence and
    // the answer is interrupted.
    EXPECT_EQ(movra::test::await(sounds.playSentence(QString(), 1)), PlayResult::interrupted);
    EXPECT_EQ(movra::test::await(sounds.playFeedback(true)), PlayResult::interrupted);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
