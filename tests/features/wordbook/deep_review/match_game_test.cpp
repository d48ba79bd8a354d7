// The match game over a scripted API and the fake player: the tap rules,
// the right and wrong feedback with their flows, boxes without id, groups
// without boards, the top line and the loads per review kind.

#include "features/wordbook/deep_review/match_game_step.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/deep_review/deep_review_test_api.h"
#include "tests/features/wordbook/deep_review/deep_review_test_data.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace movra::features::wordbook::deep_review {
namespace {

using namespace std::chrono_literals;

// Drives the match game step with scripted load answers, a fake player and a fake clock, and
// checks its state and what it reports through its hooks. Opening a group answers the load, builds
// the step and waits until a board is shown; the tap helpers then turn word ids into box
// positions, so no test depends on the order of the boxes. The hooks append strings to one shared
// list, which makes the order of reports checkable. A right or wrong feedback is a task that stays
// open until its sound or wait is over, so a test keeps the task, moves the player or the clock,
// and then awaits it.
const QString kSuccess = QStringLiteral("assets/mp3/success.mp3");
const QString kFailure = QStringLiteral("assets/mp3/failure.mp3");
const QString kLoad = QStringLiteral("loadUserReviewWords");

class MatchGameTest : public wordbook::test::SessionAudioFixture
{
protected:
    MatchGameTest()
    {
        // The hooks write into `calls` through `this`; a hook that runs during a test therefore
        // shows up as one line, in the order it was called.
        hooks.initTopLine = [this](qint64 total, std::vector<qint64> marks) {
            calls << QStringLiteral("initTopLine %1 %2").arg(total).arg(marks.size());
        };
        hooks.progressChange = [this](int type, qint64 id) { calls << QStringLiteral("progress %1 %2").arg(type).arg(id); };
        hooks.changeNextStep = [this](int step, DeepReviewStepChange change) {
            // The id list is optional in a step change; an absent one is written as 0 ids.
            calls << QStringLiteral("step %1 ids %2").arg(step).arg(change.allIdList ? change.allIdList->size() : 0);
        };
        hooks.changeNextGroup = [this] { calls << QStringLiteral("group end"); };
    }
    ~MatchGameTest() override
    {
        // The step was built on the container, so it goes first.
        step.reset();
        container.reset();
    }

    // Each opening loads under a reload token of its own.
    MatchGameStep &open(platform::Json group, MatchGameParams opened = {13, 5, 3, 2, 0})
    {
        stack.api->answers[kLoad] = std::move(group);
        // The plan review gets the same answer as the daily one, so the review kind in the params
        // alone decides which request is made.
        stack.api->answers[QStringLiteral("loadUserPlanReviewWords")] = stack.api->answers[kLoad];
        step = std::make_unique<MatchGameStep>(*container, session, hooks);
        opened.reloadToken = ++token;
        // Kept with its token, because the controller is looked up by these params and other
        // params would name another controller.
        params = opened;
        step->setParams(opened);
        // Both conditions are needed: a shown state alone could be met while a load is still
        // running.
        EXPECT_TRUE(movra::test::runUntil([&] { return step->shown().has_value() && !step->value().isLoading(); }));
        // Runs what the load left queued, so that the hooks it triggers are in `calls` before the
        // test reads them.
        movra::test::processPending();
        return *step;
    }
    void tap(bool english, int index)
    {
        // Waits for the whole tap. That suits a tap that selects; one that completes a pair waits
        // for a sound or the clock and is kept as a task instead.
        movra::test::await(english ? step->tapEnglish(index) : step->tapChinese(index));
    }
    // The box of word `id` in each column.
    int chineseIndexOf(qint64 id) const
    {
        // `boxes` refers into this local copy, so the copy has to live as long as the loop.
        const auto now = step->shown();
        const auto &boxes = now->wordsTranslationList;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].cardId() == id)
                return static_cast<int>(i);
        }
        // The word is not on the board now shown. Id 0 is not this case: it finds the first box
        // without id.
        return -1;
    }
    int englishIndexOf(qint64 id) const
    {
        // The two columns are searched apart, since a word's position in one says nothing of its
        // position in the other.
        const auto now = step->shown();
        const auto &boxes = now->wordsCrushNameList;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].cardId() == id)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Starts the pair's right feedback (not awaited: it waits for its sound).
    QCoro::Task<void> match(qint64 id)
    {
        // The English tap only selects and ends at once; the Chinese tap completes the pair, and
        // its task is handed to the caller, who must end the sound before awaiting it.
        tap(true, englishIndexOf(id));
        return step->tapChinese(chineseIndexOf(id));
    }
    // A wrong pair with its feedback to the end of its wait.
    void wrongPair(qint64 english, qint64 chinese)
    {
        tap(true, englishIndexOf(english));
        auto wrong = step->tapChinese(chineseIndexOf(chinese));
        // The clip is left playing: a wrong feedback ends by its wait on the fake clock, not by
        // the end of its sound.
        ASSERT_TRUE(startsNext(kFailure));
        clock.advance(MatchGameStep::kWrongWait);
        movra::test::await(std::move(wrong));
    }
    MatchGameController &controller()
    {
        // Reads the same controller the step uses, as long as `params` are the ones of the last
        // opening. Clicks sent here return their result without the step's sounds.
        return container->read(matchGameControllerProvider(params).notifier());
    }

    test::ApiStack stack;
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(stack.client);
    // Declared after the repository, which its override hands to the step's providers in place of
    // the real one.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    DeepReviewStepHooks hooks;
    QStringList calls;
    std::unique_ptr<MatchGameStep> step;
    MatchGameParams params;
    // Raised before each load, so that equal groups still give different params and load anew.
    qint64 token = 0;
};

TEST_F(MatchGameTest, TapsFollowTheMatchingRules)
{
    // One board with three boxes, the last without id, so the board counts two pairs.
    open(test::group({{1, 2, 0}}, 3));
    MatchGameController &owner = controller();
    // Looks the box up again at each call, because a click changes the state that the next click
    // must be given.
    const auto english = [&](qint64 id) { return step->shown()->wordsCrushNameList[englishIndexOf(id)]; };
    const auto chinese = [&](qint64 id) { return step->shown()->wordsTranslationList[chineseIndexOf(id)]; };
    EXPECT_EQ(step->shown()->nowPageWordsNum, 2) << "a box without id is no pair";

    EXPECT_EQ(owner.enItemClick(english(0)).action, MatchGameAction::none) << "a box without id is inert";
    EXPECT_EQ(owner.chItemClick(chinese(2)).action, MatchGameAction::none) << "Chinese first only selects";
    const auto again = owner.chItemClick(chinese(2));
    EXPECT_EQ(again.action, MatchGameAction::none) << "the selected Chinese box only goes idle";
    // The English tap is judged right at once, which shows that Chinese 2 stayed selected although
    // its second tap had set it idle.
    const auto right = owner.enItemClick(english(2));
    // The result carries the word id 2 and an empty sound.
    EXPECT_EQ(right, (MatchGameTapResult{MatchGameAction::correct, 2, {}}));
    EXPECT_EQ(step->shown()->nowClickStatus, WordMatchStatus::correct);
    EXPECT_EQ(owner.enItemClick(english(2)).action, MatchGameAction::none) << "a matched box takes no tap";

    // The first tap on word 1 selects it; the second one below asks for its sound again instead of
    // clearing the selection.
    owner.enItemClick(english(1));
    const auto replay = owner.enItemClick(english(1));
    EXPECT_EQ(replay.action, MatchGameAction::replayWord);
    EXPECT_EQ(replay.sound, QStringLiteral("https://audio.example/w1.mp3"));
    EXPECT_EQ(step->shown()->nowClickStatus, WordMatchStatus::idle);
    EXPECT_EQ(step->shown()->enClickId, 1) << "the selection stays";
}

TEST_F(MatchGameTest, AWrongPairNamesTheEnglishWordShakesAndResetsAfterItsWait)
{
    open(test::group({{1, 2, 3}}, 3));
    // Drops the top line report of the opening, so that the whole list can be compared below.
    calls.clear();
    tap(false, chineseIndexOf(2));
    // Chinese 2 is selected and English 1 completes the pair, so the report is made in this call,
    // before the feedback has ended.
    auto wrong = step->tapEnglish(englishIndexOf(1));
    EXPECT_EQ(calls, QStringList{QStringLiteral("progress 2 1")}) << "the English word, tapped last or not";
    ASSERT_TRUE(startsNext(kFailure));
    EXPECT_TRUE(step->shaking());
    EXPECT_EQ(step->shown()->nowClickStatus, WordMatchStatus::incorrect);

    // Within the wait a tap replaces its own column's selection.
    clock.advance(399ms);
    // Gives a wait that ended too early the chance to reset the board. At 399 ms both selections
    // must still stand; the 1 ms below makes 400 and ends the wait.
    movra::test::processPending();
    EXPECT_EQ(step->shown()->enClickId, 1);
    EXPECT_EQ(step->shown()->chClickId, 2);
    clock.advance(1ms);
    movra::test::await(std::move(wrong));
    EXPECT_FALSE(step->shaking());
    // An id of 0 means that nothing is selected in the column.
    EXPECT_EQ(step->shown()->enClickId, 0);
    EXPECT_EQ(step->shown()->chClickId, 0);
    EXPECT_EQ(step->shown()->nowClickStatus, WordMatchStatus::idle);
    // The reset clears the selection but not the count of wrong attempts, which goes on to 2 with
    // the next wrong pair.
    EXPECT_EQ(step->shown()->currentGroupErrorWordNum, 1);

    tap(true, englishIndexOf(1));
    auto second = step->tapChinese(chineseIndexOf(3));
    ASSERT_TRUE(startsNext(kFailure));
    EXPECT_EQ(step->shown()->currentGroupErrorWordNum, 2);
    // Within the wait a tap replaces its own column's selection and is
    // judged against the other column's.
    auto right = step->tapChinese(chineseIndexOf(1));
    // English 1 is still selected, and Chinese 1 has replaced Chinese 3, so the pair is right:
    // report type 1 for word 1.
    EXPECT_EQ(calls.back(), QStringLiteral("progress 1 1"));
    EXPECT_FALSE(step->shaking()) << "the right feedback ends the shake";
    ASSERT_TRUE(playsThrough(kSuccess));
    // The wrong feedback that was cut short must end as well, though the test does not advance the
    // clock for it again.
    movra::test::await(std::move(second));
    movra::test::await(std::move(right));
    EXPECT_EQ(step->shown()->rightWordsId, std::vector<qint64>{1});
}

TEST_F(MatchGameTest, TheFlowAfterARightSoundOpensTheNextBoardThenEndsTheGroup)
{
    struct Case
    {
        const char *name;
        bool withWrong;
        QString end;
    };
    for (const Case &c : {Case{"clean", false, QStringLiteral("group end")},
                          Case{"with a wrong attempt", true, QStringLiteral("step 2 ids 3")}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Sets the fixture's count to the loads made so far, so that the second round starts from
        // there.
        heard = loads().size();
        open(test::group({{1, 2}, {3}}, 3));
        // Three words in total and two marks, here as many as there are boards.
        EXPECT_EQ(calls, QStringList{QStringLiteral("initTopLine 3 2")});
        // The wrong attempt is made on a pair whose words are both matched later, so the two
        // rounds differ in nothing but the attempt.
        if (c.withWrong)
            wrongPair(1, 2);
        for (const qint64 id : {1, 2}) {
            auto feedback = match(id);
            ASSERT_TRUE(playsThrough(kSuccess));
            movra::test::await(std::move(feedback));
        }
        // Index 1 is the second board: it opens once both pairs of the first are matched and the
        // last sound has ended.
        EXPECT_EQ(step->shown()->crushCurrentIndex, 1);
        // The matched ids of the first board are kept after the move.
        EXPECT_EQ(step->shown()->rightWordsId, (std::vector<qint64>{1, 2}));
        // Word 3 is found only if the second board is really the one shown.
        auto last = match(3);
        ASSERT_TRUE(playsThrough(kSuccess));
        movra::test::await(std::move(last));
        // Without a wrong attempt the group ends; with one, step 2 opens and gets all three ids,
        // not just the word that was missed.
        EXPECT_EQ(calls.back(), c.end);
    }
}

TEST_F(MatchGameTest, TheFlowRunsHoweverTheRightSoundEndedUnlessANewerFeedbackCameFirst)
{
    struct Case
    {
        const char *name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the clip fails", [this] { player()->emitError(QStringLiteral("broken")); }},
        {"the session is stopped while shown", [this] { session->stopPlayback(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        open(test::group({{1}}, 1));
        auto feedback = match(1);
        // The clip has to be playing before it is broken or stopped, or the case would test a
        // sound that never began.
        ASSERT_TRUE(startsNext(kSuccess));
        c.end();
        movra::test::await(std::move(feedback));
        EXPECT_EQ(calls.back(), QStringLiteral("group end"));
    }

    calls.clear();
    open(test::group({{1, 2}}, 2));
    auto first = match(1);
    ASSERT_TRUE(startsNext(kSuccess));
    // Matched while the first clip plays, so the second feedback replaces the first one.
    auto second = match(2);
    ASSERT_TRUE(startsNext(kSuccess));
    movra::test::await(std::move(first));
    // Both pairs are matched by now, so a flow run by the first feedback would find the board done
    // and end the group too early.
    EXPECT_FALSE(calls.contains(QStringLiteral("group end"))) << "the cut feedback runs no flow";
    // The end of the second clip lets the one flow run that ends the group.
    player()->finish();
    movra::test::await(std::move(second));
    EXPECT_EQ(calls.count(QStringLiteral("group end")), 1) << "only the newer pair's flow ran";
}

TEST_F(MatchGameTest, GroupsWithoutBoardsEndAndASecondInARowShowsNoWords)
{
    open(platform::Json{{"reviewWordsNum", 0}});
    EXPECT_EQ(calls, QStringList{QStringLiteral("group end")}) << "no top line without a total";
    // Reloads the same step instead of opening a new one, because the step itself has to remember
    // that the group before was empty too.
    step->setParams({13, 5, 3, 2, ++token});
    ASSERT_TRUE(movra::test::runUntil([&] { return step->noWords(); }));
    // The count stays at one: the second empty group shows the empty page instead of asking for
    // yet another group.
    EXPECT_EQ(calls.count(QStringLiteral("group end")), 1);

    // A board of boxes without id passes over to the next one.
    calls.clear();
    stack.api->answers[kLoad] = test::group({{0}, {4}}, 1);
    step->setParams({13, 5, 3, 2, ++token});
    ASSERT_TRUE(movra::test::runUntil([&] { return step->shown() && step->shown()->crushCurrentIndex == 1; }));
    // A group with words takes the empty page away again.
    EXPECT_FALSE(step->noWords());
}

TEST_F(MatchGameTest, APlanGroupSendsItsWordsTypeAsBookType)
{
    // 14 picks the plan review; book 8, day 2 and words type 4 differ from each other, so a
    // swapped field would show.
    open(test::group({{1}}, 1), MatchGameParams{14, 8, 2, 4, 0});
    const auto requests = stack.api->to(QStringLiteral("userBookPlanReview/loadUserPlanReviewWords"));
    ASSERT_EQ(requests.size(), 1u);
    const auto body = stack.api->bodyOf(requests.front());
    // The default of 0 is none of the expected values, so a field left out of the request fails
    // the check.
    EXPECT_EQ(body.value("bookId", qint64(0)), 8);
    EXPECT_EQ(body.value("studyDay", qint64(0)), 2);
    EXPECT_EQ(body.value("wordsType", qint64(0)), 4);
    EXPECT_EQ(body.value("bookType", qint64(0)), 4);
}

} // namespace
} // namespace movra::features::wordbook::deep_review
