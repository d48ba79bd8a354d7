// The deep review's word choice over a scripted API and the fake player:
// the pass's load per review kind, answers with their reports, sounds and
// moves, the hand-over at the end of a pass, and the moves after feedback
// that failed, was stopped or was superseded.

#include "features/wordbook/deep_review/english_chinese_selection_step.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/deep_review/deep_review_test_api.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace movra::features::wordbook::deep_review::word_choice {
namespace {

using platform::Json;
using namespace std::chrono_literals;

const QString kDing = QStringLiteral("assets/mp3/ding.mp3");
const QString kFailure = QStringLiteral("assets/mp3/failure.mp3");

// The same address that pass() puts into a word's voiceEn, so a test can name the sound it expects
// by id alone.
QString voiceOf(qint64 id) { return QStringLiteral("https://audio.example/w%1.mp3").arg(id); }

// Words with three options each, the second one right.
Json pass(std::initializer_list<qint64> ids)
{
    // The three options differ on purpose: the first has two meanings and no right flag, the
    // second is right, the third has no name. Option index 1 is therefore the right answer in
    // every word, 0 and 2 are wrong.
    auto words = Json::array();
    for (const qint64 id : ids) {
        const std::string name = "w" + std::to_string(id);
        words.push_back(Json{{"autoId", id},
                             {"name", name},
                             {"letter", "/x/"},
                             {"voiceEn", voiceOf(id).toStdString()},
                             {"optionsList", Json::array({{{"chinese", {"甲", "乙"}}, {"name", "a"}},
                                                          {{"chinese", {"对"}}, {"name", name}, {"rightFlg", true}},
                                                          {{"chinese", {"丙"}}, {"rightFlg", false}}})}});
    }
    return Json{{"wordsStudyDto", {{"wordsList", words}}}};
}

// Runs the step on a scripted API, a fake player and a clock the test moves. Each hook writes a
// line into calls, so tests compare both which hooks ran and in what order.
class WordChoiceTest : public wordbook::test::SessionAudioFixture
{
protected:
    WordChoiceTest()
    {
        hooks.progressChange = [this](int type, qint64 id) { calls << QStringLiteral("progress %1 %2").arg(type).arg(id); };
        hooks.addReviewWord = [this](qint64 id) { calls << QStringLiteral("reviewed %1").arg(id); };
        // Both optional fields are read without a check, so a hand-over to another step has to
        // carry the entry type and the missed ids.
        hooks.changeNextStep = [this](int step, DeepReviewStepChange change) {
            calls << QStringLiteral("step %1 entry %2 ids %3")
                         .arg(step)
                         .arg(static_cast<int>(*change.enterType))
                         .arg(joinedIds(*change.englishChineseSelectionWordsErrorIds));
        };
        hooks.changeNextGroup = [this] { calls << QStringLiteral("group end"); };
    }
    ~WordChoiceTest() override
    {
        // The step was built on the container, so it goes first.
        step.reset();
        container.reset();
    }

    // Opens on the pass and hears its first word read.
    EnglishChineseSelectionStep &open(Json words, EnglishChineseSelectionParams opened = {})
    {
        // Book id 0 marks parameters the test left out; they become book 5, ids 1 and 2, day 3,
        // select type 13 and book type 2.
        if (opened.bookId == 0)
            opened = {5, DeepReviewEntryType::matchGame, QStringLiteral("1,2"), 3, 13, 2};
        // A piece that is no number keeps each opening's controller apart.
        opened.errorIds += QStringLiteral(",n%1").arg(++opens);
        // This part occurs in the paths of both review kinds, so one entry answers either load.
        stack.api->answers[QStringLiteral("WordsStudy")] = std::move(words);
        // On a second opening the new step is built before the assignment destroys the old one, so
        // for a moment both exist.
        step = std::make_unique<EnglishChineseSelectionStep>(*container, opened, session, hooks);
        // The state is empty until the load is answered; index() and the tests read it unchecked,
        // so opening waits for it here.
        EXPECT_TRUE(movra::test::runUntil([&] { return step->shown().has_value(); }));
        return *step;
    }
    int index() const { return step->shown()->currentIndex; }

    test::ApiStack stack;
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(stack.client);
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    DeepReviewStepHooks hooks;
    QStringList calls;
    std::unique_ptr<EnglishChineseSelectionStep> step;
    int opens = 0;
};

// Select type 13 must load from the daily path and 14 from the plan path, with the same body.
// Requests pile up over both cases, yet each path is expected once, so neither kind may call the
// other's path.
TEST_F(WordChoiceTest, ThePassAsksForItsIdsPerReviewKind)
{
    struct Case
    {
        qint64 selectType;
        QString path;
    };
    for (const Case &c : {Case{13, QStringLiteral("userDailyLearn/userReviewWordsStudy")},
                          Case{14, QStringLiteral("userBookPlanReview/userPlanReviewWordsStudy")}}) {
        SCOPED_TRACE(c.selectType);
        open(pass({1}), {5, DeepReviewEntryType::matchGame, QStringLiteral("12,x,,7"), 3, c.selectType, 4});
        ASSERT_EQ(stack.api->to(c.path).size(), 1u);
        const Json body = stack.api->bodyOf(stack.api->to(c.path).front());
        // Of "12,x,,7" and the piece added on opening only the numbers remain, in their order: 12,
        // 7.
        EXPECT_EQ(body["idList"], Json::array({12, 7}));
        EXPECT_EQ(body.value("bookType", qint64(0)), 4);
        EXPECT_EQ(body.value("studyDay", qint64(0)), 3);
        EXPECT_EQ(body.value("bookId", qint64(0)), 5);
    }
}

// Follows one right answer from tap to next word: hooks and mark at once, then the ding, then the
// move and the next word's voice.
TEST_F(WordChoiceTest, ARightFirstAnswerCountsDingsAndMovesToTheNextWordReadAloud)
{
    open(pass({1, 2}));
    ASSERT_TRUE(startsNext(voiceOf(1)));
    EXPECT_EQ(step->playing(), 1);
    // The task is kept and not awaited, because it ends only after the ding, which the test has
    // yet to play. The hooks are expected to have run before that.
    auto answer = step->selectOption(1);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("reviewed 1"), QStringLiteral("progress 4 1")}));
    EXPECT_EQ(step->shown()->markOf(1), kRightMark);
    EXPECT_EQ(optionText(step->shown()->currentWord()->optionsList->at(1), kRightMark), QStringLiteral("w1\n对"));
    movra::test::await(step->selectOption(0));
    EXPECT_EQ(step->shown()->markOf(0), kUnmarked) << "taps after the right option are ignored";
    // The ding has to be played out before the await below, as the move to word 2 comes after it.
    ASSERT_TRUE(playsThrough(kDing));
    movra::test::await(std::move(answer));
    EXPECT_EQ(index(), 1);
    EXPECT_TRUE(startsNext(voiceOf(2)));
    EXPECT_TRUE(step->shown()->optionStatus.empty());
}

// A wrong answer starts a two-second wait and then moves on; any further answer takes over that
// move. Word 1 is missed and then answered right, word 2 is missed twice.
TEST_F(WordChoiceTest, AWrongAnswerMovesOnAfterTwoSecondsUnlessTheRightOneComesFirst)
{
    open(pass({1, 2, 3}));
    ASSERT_TRUE(startsNext(voiceOf(1)));

    // Wrong, then right within the wait: one move, after the ding.
    auto wrong = step->selectOption(0);
    ASSERT_TRUE(startsNext(kFailure));
    // One millisecond short of the wait, so the word must not have changed yet.
    clock.advance(1999ms);
    movra::test::processPending();
    EXPECT_EQ(index(), 0);
    auto right = step->selectOption(1);
    // The right answer still makes the progress call, but the "reviewed" call that a right first
    // answer gets is left out.
    EXPECT_EQ(calls, QStringList{QStringLiteral("progress 4 1")}) << "no report for a word missed first";
    // The overtaken answer ends without moving. The next millisecond completes its 2000, and the
    // index must still be 0, since the move now belongs to the ding.
    movra::test::await(std::move(wrong));
    clock.advance(1ms);
    movra::test::processPending();
    EXPECT_EQ(index(), 0);
    ASSERT_TRUE(playsThrough(kDing));
    movra::test::await(std::move(right));
    EXPECT_EQ(index(), 1);
    ASSERT_TRUE(startsNext(voiceOf(2)));

    // Two wrong options: both marked, with their names where they have one.
    auto first = step->selectOption(2);
    ASSERT_TRUE(startsNext(kFailure));
    EXPECT_EQ(optionText(step->shown()->currentWord()->optionsList->at(2), kWrongMark), QStringLiteral("丙"));
    // The second miss takes over from the first, whose task then ends with the clock standing
    // still; only this one waits out the time and moves.
    auto alone = step->selectOption(0);
    EXPECT_EQ(optionText(step->shown()->currentWord()->optionsList->at(0), kWrongMark), QStringLiteral("a\n甲 乙"));
    ASSERT_TRUE(startsNext(kFailure));
    movra::test::await(std::move(first));
    clock.advance(EnglishChineseSelectionStep::kWrongWait);
    movra::test::await(std::move(alone));
    EXPECT_EQ(index(), 2) << "the right option of the missed word was never marked";
    // Word 2 was missed twice but is listed once, after word 1.
    EXPECT_EQ(step->shown()->wordsErrorList, (std::vector<qint64>{1, 2}));
}

// A pass without a miss ends the group, and one with a miss hands its missed ids to another step.
// Each pass has a single word, so the first move is already the end.
TEST_F(WordChoiceTest, APassEndsInOneHandOver)
{
    struct Case
    {
        const char *name;
        bool wrongFirst;
        QString end;
    };
    for (const Case &c : {Case{"no wrong answer", false, QStringLiteral("group end")},
                          Case{"a wrong answer", true, QStringLiteral("step 2 entry 2 ids 1")}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        open(pass({1}));
        ASSERT_TRUE(startsNext(voiceOf(1)));
        if (c.wrongFirst) {
            auto wrong = step->selectOption(0);
            ASSERT_TRUE(startsNext(kFailure));
            auto right = step->selectOption(1);
            ASSERT_TRUE(playsThrough(kDing));
            // Awaited only after the ding: the right answer has overtaken this one, so it ends
            // without the clock being moved.
            movra::test::await(std::move(wrong));
            movra::test::await(std::move(right));
        } else {
            auto right = step->selectOption(1);
            ASSERT_TRUE(playsThrough(kDing));
            movra::test::await(std::move(right));
        }
        EXPECT_EQ(calls.back(), c.end);
        // Two answers ran in the second case, and only one of them may hand over.
        EXPECT_EQ(calls.count(c.end), 1);
    }

    calls.clear();
    open(pass({}));
    // No answer is given here, so the hand-over has to come from the load itself, and the test
    // waits for it.
    ASSERT_TRUE(movra::test::runUntil([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(calls, QStringList{QStringLiteral("group end")}) << "an empty pass has no wrong answers";
}

// The ding is only feedback: whether it breaks or is stopped, the right answer must still bring
// word 2. Only leaving the step cancels the move.
TEST_F(WordChoiceTest, TheMoveRunsHoweverTheFeedbackEndedWhileTheStepIsShown)
{
    struct Case
    {
        const char *name;
        // Run while the ding is on; player() is looked up at that moment and not when the table is
        // built.
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the ding fails", [this] { player()->emitError(QStringLiteral("broken")); }},
        {"the session is stopped", [this] { session->stopPlayback(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(pass({1, 2}));
        ASSERT_TRUE(startsNext(voiceOf(1)));
        auto right = step->selectOption(1);
        ASSERT_TRUE(startsNext(kDing));
        c.end();
        movra::test::await(std::move(right));
        EXPECT_EQ(index(), 1);
        // The next word is read (a stopped session loads it while it winds
        // down its stop).
        ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() > heard; }));
        // Moves heard past this load by hand, so that the next case starts counting after it.
        EXPECT_EQ(loads().at(heard++), voiceOf(2));
    }

    // Leaving during the wait: no move, no hand-over.
    calls.clear();
    open(pass({1}));
    ASSERT_TRUE(startsNext(voiceOf(1)));
    auto wrong = step->selectOption(0);
    ASSERT_TRUE(startsNext(kFailure));
    // Disposed during the wait, the step must still let the pending answer finish. With one word
    // in the pass a move would show up as a hand-over in calls, so an empty list proves there was
    // none.
    step->dispose();
    clock.advance(EnglishChineseSelectionStep::kWrongWait);
    movra::test::await(std::move(wrong));
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
} // namespace movra::features::wordbook::deep_review::word_choice
