/*
 * Checks the multiple-choice practice: how the options are marked, what is reported, and when the
 * step leads on. A tap goes by option name to select, which changes the state, calls the answer
 * callback and starts a sound through the fixture's session. After the right answer a one-second
 * pause runs on the fake clock before the next callback. Tests therefore wait for the sound and
 * for the armed timer before they move the clock.
 */
#include "features/wordbook/word_learning/presentation/widgets/practice_step/word_learning_practice_session.h"
#include "features/wordbook/word_learning/presentation/widgets/practice_step/word_learning_practice_step_model.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;

const QString kPracticeDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kPracticeFailure = QStringLiteral("assets/mp3/failure.mp3");

// Builds an option whose one meaning is derived from its name, so the four options differ in both
// texts.
WordsExercisesResultBean practiceOption(const QString &name, bool right)
{
    WordsExercisesResultBean option;
    option.name = name;
    option.chinese = QStringList{name + QStringLiteral("的意思")};
    option.rightFlg = right;
    return option;
}

class WordLearningPracticeSessionTest : public test::SessionAudioFixture
{
protected:
    // apple's four options; only "apple" is right.
    void make()
    {
        // Both callbacks write into the fixture's members, so answers and nexts keep counting when
        // make is called again. A test that builds a second session must clear them first.
        practice = std::make_unique<WordLearningPracticeSession>(
            session, [this](bool right) { answers.push_back(right); }, [this] { ++nexts; },
            std::vector<WordsExercisesResultBean>{practiceOption("apple", true), practiceOption("pear", false),
                                                  practiceOption("peach", false), practiceOption("plum", false)});
    }

    const WordLearningPracticeState &state() const { return practice->state(); }
    // The order of the options is not fixed, so tests look a card up by name. An unknown name
    // fails the test and gives -1.
    int indexOf(const QString &name) const
    {
        for (int i = 0; i < int(state().options.size()); ++i) {
            if (state().options[i].name == name)
                return i;
        }
        ADD_FAILURE() << "no option " << name.toStdString();
        return -1;
    }
    PracticeOptionStatus statusOf(const QString &name) const { return state().statuses[indexOf(name)]; }
    void tap(const QString &name) { practice->select(indexOf(name)); }
    // The second after the ding has begun to count.
    bool pauseArmed() { return movra::test::runUntil([&] { return clock.pendingTimers() > 0; }); }

    std::unique_ptr<WordLearningPracticeSession> practice;
    std::vector<bool> answers;
    int nexts = 0;
};

TEST_F(WordLearningPracticeSessionTest, OptionsAreTheWordsOwnInSomeOrderAllPlainAtFirst)
{
    make();
    QStringList names;
    for (const auto &option : state().options)
        names << option.name.value_or(QString());
    // Sorting takes the order out of the comparison, since only the set of options is fixed.
    names.sort();
    EXPECT_EQ(names, QStringList({"apple", "peach", "pear", "plum"}));
    EXPECT_EQ(state().statuses, std::vector<PracticeOptionStatus>(4, PracticeOptionStatus::idle));
    EXPECT_FALSE(state().isAdvancing);
    EXPECT_TRUE(nothingMorePlays()) << "nothing plays on arrival";
}

TEST_F(WordLearningPracticeSessionTest, AWrongCardTappedTwiceIsMarkedAndReportedOnce)
{
    make();
    tap("pear");
    ASSERT_TRUE(startsNext(kPracticeFailure));
    // Ending the sound first shows that the second tap is ignored because the card is already
    // marked, not because its sound is still playing.
    player()->finish();
    tap("pear");
    EXPECT_EQ(answers, std::vector<bool>({false}));
    EXPECT_EQ(statusOf("pear"), PracticeOptionStatus::incorrect);
    EXPECT_FALSE(state().isAdvancing);
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningPracticeSessionTest, TwoWrongAnswersThenTheRightOneReportFalseFalseTrueAndLeadOnAfterASecond)
{
    make();
    tap("pear");
    ASSERT_TRUE(startsNext(kPracticeFailure));
    tap("plum");
    ASSERT_TRUE(startsNext(kPracticeFailure));
    tap("apple");
    ASSERT_TRUE(startsNext(kPracticeDing));
    // The clock may only move once the pause has its timer; time advanced before that would not
    // count towards the second.
    ASSERT_TRUE(pauseArmed());
    EXPECT_EQ(answers, std::vector<bool>({false, false, true}));
    EXPECT_TRUE(state().isAdvancing);
    EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::correct);

    // Nothing counts the ding's end: the second starts with the ding.
    clock.advance(999ms);
    // Lets any continuation whose timer is due run, so that a count of 0 at 999 ms means the pause
    // is still open. The next millisecond completes the 1000.
    movra::test::processPending();
    EXPECT_EQ(nexts, 0);
    clock.advance(1ms);
    movra::test::processPending();
    EXPECT_EQ(nexts, 1);

    // Back on the step: the marks stay and no further choice is taken.
    EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::correct);
    EXPECT_EQ(statusOf("pear"), PracticeOptionStatus::incorrect);
    EXPECT_EQ(statusOf("plum"), PracticeOptionStatus::incorrect);
    // peach has not been tapped before, so it staying idle shows the whole set is locked, not just
    // the marked cards.
    tap("peach");
    EXPECT_EQ(statusOf("peach"), PracticeOptionStatus::idle);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(WordLearningPracticeSessionTest, ATapWhileTheRightCardLeadsOnDoesNothing)
{
    make();
    tap("apple");
    ASSERT_TRUE(startsNext(kPracticeDing));
    ASSERT_TRUE(pauseArmed());
    // The stray tap falls halfway: 500 ms before it and 500 ms after it must add up to the full
    // second, so the tap neither restarts nor cancels the pause.
    clock.advance(500ms);
    tap("pear");
    EXPECT_EQ(answers, std::vector<bool>({true}));
    EXPECT_EQ(statusOf("pear"), PracticeOptionStatus::idle);
    EXPECT_TRUE(nothingMorePlays()) << "the ding is not replaced";
    clock.advance(500ms);
    movra::test::processPending();
    EXPECT_EQ(nexts, 1);
}

// The step's audio stopped within the second (the pupil left the step), or
// the ding could not start: the right card is given back, the wrong marks
// stay, and the pupil may choose again.
TEST_F(WordLearningPracticeSessionTest, AnInterruptedOrFailedAdvanceGivesTheRightCardBack)
{
    struct Case
    {
        const char *name;
        bool failDing;
    };
    for (const Case &c : {Case{"left within the second", false}, Case{"ding cannot start", true}}) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so the results of the one before must go before a new
        // session is made.
        answers.clear();
        nexts = 0;
        make();
        tap("pear");
        ASSERT_TRUE(startsNext(kPracticeFailure));
        player()->finish();
        movra::test::processPending();
        // Set before the tap, because the ding is loaded in answer to it.
        if (c.failDing)
            player()->failLoad = QStringLiteral("no such clip");
        tap("apple");
        if (c.failDing) {
            movra::test::processPending();
        } else {
            ASSERT_TRUE(startsNext(kPracticeDing));
            ASSERT_TRUE(pauseArmed());
            // Only 400 of the 1000 ms have passed, so the stop falls inside the pause.
            clock.advance(400ms);
            session->stop();
        }
        ASSERT_TRUE(movra::test::runUntil([&] { return !state().isAdvancing; }));
        EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::idle);
        EXPECT_EQ(statusOf("pear"), PracticeOptionStatus::incorrect);
        // Two seconds are more than the whole pause. A timer that had outlived the interruption
        // would fire here and raise nexts.
        clock.advance(2s);
        movra::test::processPending();
        EXPECT_EQ(nexts, 0);

        // Without this the second choice of the right card would fail to load its ding in the
        // failing case too.
        player()->failLoad.clear();
        tap("apple");
        // One false for pear and one true for each tap on apple: giving the card back does not
        // withdraw the answer already reported.
        EXPECT_EQ(answers, std::vector<bool>({false, true, true}));
        EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::correct);
        practice->dispose();
        // The last ding was not awaited with startsNext. Moving heard past it keeps it from being
        // taken for the first sound of the next case.
        heard = loads().size();
    }
}

TEST_F(WordLearningPracticeSessionTest, TheRightCardTappedWhileTheWrongCardsSoundLoadsKeepsItsMark)
{
    make();
    tap("pear");
    ASSERT_TRUE(startsNext(kPracticeFailure));
    // The delay holds only the sound of plum back; it is set to 0 again after the tap on apple.
    player()->loadDelay = 100ms;
    tap("plum"); // its sound is still loading ...
    tap("apple"); // ... when the right card cuts it short
    player()->loadDelay = 0ms;
    movra::test::processPending();
    EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::correct);
    EXPECT_TRUE(state().isAdvancing);
    // Brings the fake clock to the moment the delayed load of plum was due. Its end must not touch
    // the mark or the pause that now belong to apple.
    clock.advance(100ms);
    ASSERT_TRUE(movra::test::runUntil([&] {
        return loads().contains(kPracticeDing) && session->snapshot().status == vanto_audio::AudioSessionStatus::playing;
    }));
    ASSERT_TRUE(pauseArmed());
    EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::correct);
    clock.advance(1s);
    ASSERT_TRUE(movra::test::runUntil([&] { return nexts == 1; }));
    EXPECT_EQ(statusOf("apple"), PracticeOptionStatus::correct);
}

TEST_F(WordLearningPracticeSessionTest, NothingIsTakenAfterDispose)
{
    make();
    practice->dispose();
    tap("apple");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(nothingMorePlays());
}

TEST(WordLearningPracticeOptionText, MeaningsJoinedByTwoSpacesElseTheName)
{
    struct Case
    {
        const char *name;
        QVariant chinese;
        QVariant optionName;
        QString text;
    };
    // The first row joins two meanings with two spaces. A missing list and an empty list both fall
    // back to the name, and with no name either the text is empty.
    const Case cases[] = {
        {"two meanings", QStringList{"n. 苹果", "苹果树"}, "apple", "n. 苹果  苹果树"},
        {"no meanings", QVariant(), "apple", "apple"},
        {"empty meanings", QStringList{}, "apple", "apple"},
        {"nothing at all", QVariant(), QVariant(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap option{{"chinese", c.chinese}, {"name", c.optionName}};
        EXPECT_EQ(WordLearningPracticeStepModel::optionText(option), c.text);
    }
}

} // namespace
} // namespace movra::features::wordbook
