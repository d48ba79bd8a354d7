/*
 * Drives the learn step's model by hand, without QML or real frames. The frame scheduler is
 * replaced by a queue that drawFrame() runs, and sound goes to the fixture's session, whose log
 * and clip helpers tell what was loaded, started or stopped. This lets a test separate what the
 * model does at once, such as stopping, from the study it puts off until the next frame. Signals
 * are watched with spies, and navigation and video go to callbacks that record their arguments.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/word_learning_learn_step_model.h"

#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"
#include "router/wordbook_params.h"

#include "tests/features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_words.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using namespace test;

// Gives the model a session and the frame queue before a word is set, so that nothing it schedules
// slips past the test.
class WordLearningLearnStepModelTest : public SessionAudioFixture
{
protected:
    void SetUp() override
    {
        model.setFrameScheduler([this](std::function<void()> step) { frames.push_back(std::move(step)); });
        model.setAudioSession(session.get());
    }

    // Sets word, mode and key before componentComplete(), so the model starts from one finished
    // set of values. The study this leads to waits in `frames` until drawFrame().
    void open(const BookUnitWordBean &word, StudyMode mode = StudyMode::automatic, QString key = "s1")
    {
        model.setWordBean(word);
        model.setStudyMode(int(mode));
        model.setSessionKey(std::move(key));
        model.classBegin();
        model.componentComplete();
    }

    // Draws one frame: runs the steps scheduled before it.
    void drawFrame()
    {
        // The queue is taken out before its steps run: a step that schedules another one adds it
        // to the next frame, and the vector being walked is not changed.
        auto due = std::move(frames);
        frames.clear();
        for (auto &step : due)
            step();
        movra::test::processPending();
    }

    // The player was stopped after the log's first `mark` calls.
    bool stoppedSince(qsizetype mark) const { return log->calls.mid(mark).contains(QStringLiteral("stop")); }

    // Declared before the model and so destroyed after it: the scheduler writes into this queue
    // for as long as the model lives.
    std::vector<std::function<void()>> frames;
    WordLearningLearnStepModel model;
};

// The owner may rebuild the state with the same word and key while a study is playing. No new
// frame is asked for, and the sequence goes on from the word to its first syllable instead of
// starting over.
TEST_F(WordLearningLearnStepModelTest, StudiesOnceAfterTheFirstFrameAndNotOnARebuildOfTheSameWord)
{
    open(learnStepBanana(), StudyMode::syllable);
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty()) << "nothing before the frame";

    drawFrame();
    ASSERT_TRUE(playsThrough(kBananaUrl));
    EXPECT_EQ(model.stage(), int(WordLearningSyllableStage::syllables));

    // The controller's next state: same word and key, other fields changed.
    BookUnitWordBean same = learnStepBanana();
    same.wordBookTranslateList = QStringList{QStringLiteral("香蕉")};
    model.setWordBean(same);
    model.setSessionKey(QStringLiteral("s1"));
    model.setSentenceMode(true);
    EXPECT_TRUE(frames.empty());
    ASSERT_TRUE(playsThrough(syllableUrl(0)));
}

// A step whose page hands it its session only after the first frame (the
// page's guide came up first): the study it owes plays once the session is
// there, so the word splits without a tap.
TEST_F(WordLearningLearnStepModelTest, AStudyDueBeforeTheSessionCamePlaysOnceTheSessionComes)
{
    // A model of its own, because the fixture's one already has its session from SetUp(). It
    // shares the frame queue, so drawFrame() serves it too.
    WordLearningLearnStepModel late;
    late.setFrameScheduler([this](std::function<void()> step) { frames.push_back(std::move(step)); });
    late.setWordBean(learnStepBanana());
    late.setStudyMode(int(StudyMode::syllable));
    late.setSessionKey(QStringLiteral("s1"));
    late.classBegin();
    late.componentComplete();
    drawFrame();
    EXPECT_TRUE(loads().isEmpty()) << "no session to play on yet";

    late.setAudioSession(session.get());
    ASSERT_TRUE(playsThrough(kBananaUrl));
    EXPECT_EQ(late.stage(), int(WordLearningSyllableStage::syllables));
    // A second start, had one been queued when the session came, would run here and cut in before
    // the first syllable.
    drawFrame();
    ASSERT_TRUE(playsThrough(syllableUrl(0)));
}

// The word and the key change while the first study still waits for its frame. They must merge
// into one study of cake: "k" starts, banana is not heard, and the second frame brings no repeat.
TEST_F(WordLearningLearnStepModelTest, SeveralWordChangesInOneFrameStudyTheNewestWordOnce)
{
    open(learnStepBanana(), StudyMode::phonics);
    model.setWordBean(learnStepCake());
    model.setSessionKey(QStringLiteral("s2"));
    movra::test::processPending();
    drawFrame();
    ASSERT_TRUE(startsNext(manVoiceClip("k")));
    drawFrame();
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningLearnStepModelTest, ANewWordStopsTheLettersAtOnceAndStudiesAfterTheNextFrame)
{
    open(learnStepBanana(), StudyMode::phonics);
    drawFrame();
    ASSERT_TRUE(playsThrough(manVoiceClip("b")));
    ASSERT_TRUE(startsNext(manVoiceClip("schwa")));
    // The pair is the piece and the sound in it: banana's first piece is "b", "schwa", so the
    // second sound is {0, 1}. With nothing playing it is {-1, -1}.
    EXPECT_EQ(model.currentPlay(), (QVariantList{0, 1}));

    // Remembers the length of the log, so that just a stop caused by the new word counts.
    const qsizetype mark = log->calls.size();
    model.setWordBean(learnStepCake());
    movra::test::processPending();
    EXPECT_TRUE(stoppedSince(mark));
    EXPECT_EQ(model.currentPlay(), (QVariantList{-1, -1}));
    EXPECT_TRUE(nothingMorePlays()) << "the new study waits for the frame";

    drawFrame();
    ASSERT_TRUE(startsNext(manVoiceClip("k")));
}

// The key alone is enough: with the word unchanged, the old sound stops before the frame and the
// study begins again from "b" after it.
TEST_F(WordLearningLearnStepModelTest, ANewSessionKeyForTheSameWordRestartsTheStudy)
{
    open(learnStepBanana(), StudyMode::phonics);
    drawFrame();
    ASSERT_TRUE(startsNext(manVoiceClip("b")));
    const qsizetype mark = log->calls.size();
    model.setSessionKey(QStringLiteral("s2"));
    movra::test::processPending();
    EXPECT_TRUE(stoppedSince(mark));
    drawFrame();
    ASSERT_TRUE(startsNext(manVoiceClip("b")));
}

TEST_F(WordLearningLearnStepModelTest, ChoosingPhonicsPlaysAtOnceAndCancelsThePendingStudy)
{
    open(learnStepBanana(), StudyMode::automatic);
    QSignalSpy chosen(&model, &WordLearningLearnStepModel::studyModeSelected);

    // Called before the first frame, while the automatic study is still queued. The choice is
    // reported and played at once, but not stored, as the mode belongs to the owner.
    model.selectStudyMode(int(StudyMode::phonics));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), int(StudyMode::phonics));
    // The controller's state has not come back: the model still holds automatic.
    EXPECT_EQ(model.studyMode(), int(StudyMode::automatic));
    ASSERT_TRUE(playsThrough(manVoiceClip("b")));

    // This is the frame the automatic study was waiting for. Hearing "schwa" next shows that the
    // phonics sequence simply went on.
    drawFrame();
    ASSERT_TRUE(startsNext(manVoiceClip("schwa"))) << "the cancelled automatic study does not cut in";

    // The same type again replays it from its first group.
    model.setStudyMode(int(StudyMode::phonics));
    model.selectStudyMode(int(StudyMode::phonics));
    EXPECT_EQ(chosen.count(), 2);
    ASSERT_TRUE(startsNext(manVoiceClip("b")));
}

// The setting is changed between opening and the first frame, so the first sequence already runs
// without its syllables, and the session holds the same value.
TEST_F(WordLearningLearnStepModelTest, TheSyllableSettingReachesOnlyTheNextSequence)
{
    open(learnStepBanana(), StudyMode::automatic);
    model.setSyllableSplitting(false);
    drawFrame();
    ASSERT_TRUE(playsThrough(kBananaUrl));
    EXPECT_TRUE(nothingMorePlays()) << "auto-play off: the word alone";
    EXPECT_FALSE(model.studySession()->autoPlaySyllables());
}

// The swipe has already moved the pager to page 1. When the owner answers with the new mode, the
// page fits it, so neither the repeated report nor the next frame may toggle or animate again.
TEST_F(WordLearningLearnStepModelTest, ASwipeToTheSceneTurnsSentenceModeOffOnceAndTheRebuildAnimatesNothing)
{
    open(learnStepBanana());
    model.setModePage(0, true);
    QSignalSpy toggled(&model, &WordLearningLearnStepModel::sentenceModeToggled);
    QSignalSpy animate(&model, &WordLearningLearnStepModel::modePageAnimationRequested);

    model.modePageChanged(1);
    EXPECT_EQ(toggled.count(), 1);
    model.setSentenceMode(false);
    model.modePageChanged(1);
    drawFrame();
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(animate.count(), 0);
}

// The opposite direction: the mode changes first and the pager has to follow, which is asked for
// after the frame. Pages reported until modePageAnimationFinished() are the animation's own, and
// taking them for swipes would flip the mode back.
TEST_F(WordLearningLearnStepModelTest, TheStepsOwnAnimationIsNotTakenForASwipe)
{
    open(learnStepBanana());
    model.setModePage(0, true);
    QSignalSpy toggled(&model, &WordLearningLearnStepModel::sentenceModeToggled);
    QSignalSpy animate(&model, &WordLearningLearnStepModel::modePageAnimationRequested);

    // The mode selector's tab: the controller flips the state.
    model.setSentenceMode(false);
    EXPECT_EQ(animate.count(), 0) << "after the frame only";
    drawFrame();
    ASSERT_EQ(animate.count(), 1);
    EXPECT_EQ(animate.at(0).at(0).toInt(), 1);
    // The pager passes page 1 and back while it animates.
    model.modePageChanged(1);
    model.modePageChanged(0);
    model.modePageAnimationFinished(1);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(model.pendingModePage());

    // Without a pager (no combined layout) nothing is animated.
    model.setModePage(1, false);
    model.setSentenceMode(true);
    drawFrame();
    EXPECT_EQ(animate.count(), 1);
}

// The pusher is replaced by a list, so no navigation happens and the null context is not used.
// Cake has no exercise phonics and pushes nothing; banana pushes once and stops the letters that
// were playing.
TEST_F(WordLearningLearnStepModelTest, ThePhonicsLinkageStopsTheAudioAndPushesItsArguments)
{
    std::vector<router::PhonicsLinkageArgs> pushed;
    model.setLinkagePusher([&](QObject *, const router::PhonicsLinkageArgs &args) { pushed.push_back(args); });
    model.setProperty("bookId", 42);
    model.setProperty("learningTypeValue", 3);

    open(learnStepCake(), StudyMode::phonics);
    model.openPhonicsLinkage(nullptr);
    EXPECT_TRUE(pushed.empty()) << "a word without exercise phonics data";

    model.setWordBean(learnStepBanana());
    drawFrame();
    ASSERT_TRUE(startsNext(manVoiceClip("b")));
    const qsizetype mark = log->calls.size();
    model.openPhonicsLinkage(nullptr);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].wordName, QStringLiteral("banana"));
    EXPECT_EQ(pushed[0].bookId, 42);
    // The number 3 goes through the router's own conversion, so the test does not depend on which
    // type it stands for.
    EXPECT_EQ(pushed[0].type, router::wordLearningTypeFromValue(3));
    EXPECT_EQ(pushed[0].phonicsSplitData, *learnStepBanana().exercisePhonicsSplitData);
    movra::test::processPending();
    EXPECT_TRUE(stoppedSince(mark));
}

// The first call comes while banana has no video and must leave the list empty. Just the address
// set afterwards may appear, once.
TEST_F(WordLearningLearnStepModelTest, TheSceneOpensOnlyAVideoTheWordHas)
{
    QStringList opened;
    model.setVideoOpener([&](const QString &address) { opened << address; });
    open(learnStepBanana());
    model.openScenarioVideo();
    BookUnitWordBean withVideo = learnStepBanana();
    withVideo.wordsVideo = QStringLiteral("https://cdn.example/banana.mp4");
    model.setWordBean(withVideo);
    model.openScenarioVideo();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://cdn.example/banana.mp4")});
}

TEST_F(WordLearningLearnStepModelTest, TheStudyViewsTapsPlayTheirPiece)
{
    open(learnStepBanana(), StudyMode::syllable);
    model.playSyllable(1);
    ASSERT_TRUE(startsNext(syllableUrl(1)));
    EXPECT_EQ(model.playingSyllable(), 1);
    model.playWord(kBananaUrl);
    ASSERT_TRUE(startsNext(kBananaUrl));
    EXPECT_TRUE(model.playingWord());
    model.setStudyMode(int(StudyMode::phonics));
    // Second piece, second sound: "aa".
    model.playLetterGroup(1, 1);
    ASSERT_TRUE(startsNext(manVoiceClip("aa")));
    // Banana has three pieces, so index 5 is out of range and must be ignored.
    model.playLetterGroup(5, 0);
    EXPECT_TRUE(nothingMorePlays());
}

} // namespace
} // namespace movra::features::wordbook
