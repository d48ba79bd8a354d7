// The deep review's controller: the words type, the word sets its outcomes
// grow, the progress and its rounding, the top line, step changes, the
// group end and the reports of reviewed words.

#include "features/wordbook/deep_review/deep_review_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/deep_review/deep_review_test_api.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::wordbook::deep_review {
namespace {

using State = platform::AsyncValue<DeepReviewState>;

// The home's state: a textbook of the given stage type, none, or a failure.
struct HomeScript
{
    // A default HomeScript is a textbook with stage type 3. stageType is read for the book kind
    // alone; the other two kinds ignore it.
    enum Kind { book, noStageType, fails } kind = book;
    qint64 stageType = 3;
};

// Stands in for the home controller through a provider override, so the controller under test
// meets a scripted home state or a scripted failure without the real home being loaded.
class FakeHome : public WordbookHomeController
{
public:
    explicit FakeHome(HomeScript script) : script_(script) {}
    QCoro::Task<WordbookHomeState> build() override
    {
        // build() is a coroutine, so the exception is kept in the task and reaches whoever awaits
        // it, not the code that calls build().
        if (script_.kind == HomeScript::fails)
            throw std::runtime_error("home failed");
        WordbookHomeState state;
        // The textbook is set for noStageType too; what that kind lacks is the stage type inside
        // it.
        state.stage.textbookEnglish = TextbookEnglishBean{};
        if (script_.kind == HomeScript::book)
            state.stage.textbookEnglish->stageType = script_.stageType;
        co_return state;
    }

private:
    HomeScript script_;
};

// Each opening gets a container of its own, while the API stack, the repository and the progress
// service last for the whole test. Requests of several openings therefore end up in the same
// stack.
class DeepReviewControllerTest : public ::testing::Test
{
protected:
    ~DeepReviewControllerTest() override
    {
        // The subscription is dropped before the container it was taken from, the same order that
        // open() keeps when it replaces them.
        subscription = {};
        container.reset();
    }

    // May be called repeatedly within a test. A reference returned by an earlier call belongs to
    // the container that is replaced here and must not be used afterwards.
    DeepReviewController &open(router::DeepReviewParams opened, HomeScript home = {})
    {
        // Stored first because controller() and state() find their provider by these parameters.
        params = opened;
        subscription = {};
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress),
                          wordbookHomeControllerProvider.overrideWith(
                              [home] { return std::make_unique<FakeHome>(home); })}});
        // The callback does nothing; the tests read the state when they need it. The subscription
        // is held in the fixture until the next opening or the teardown.
        subscription = container->listen(deepReviewControllerProvider(params), [](const State &) {});
        // An EXPECT, since the ASSERT macros return without a value and can't be used in a
        // function that returns a reference. Without a value, the first call of value() in the
        // test would fail in turn.
        EXPECT_TRUE(movra::test::runUntil([&] { return state().hasValue(); }));
        return controller();
    }
    DeepReviewController &controller() { return container->read(deepReviewControllerProvider(params).notifier()); }
    State state() { return container->read(deepReviewControllerProvider(params)); }
    // Returns a copy of the moment, so tests call it again after each change.
    DeepReviewState value() { return state().value(); }

    test::ApiStack stack;
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(stack.client);
    // Built on the same repository as the controller, so its reports arrive in stack.api, where
    // the tests look for them.
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    std::unique_ptr<platform::Container> container;
    platform::Subscription<State> subscription;
    router::DeepReviewParams params;
};

TEST_F(DeepReviewControllerTest, TheWordsTypeIsThePlanBooksTypeOrTheHomesStageTypeElseOne)
{
    struct Case
    {
        router::DeepReviewParams params;
        HomeScript home;
        qint64 wordsType;
    };
    // In the first row the plan's own type 2 wins over the home's 7. The second takes the home's 7
    // because a unit carries no type. The last two fall back to 1, and the failing home must still
    // leave the review with a value.
    for (const Case &c : {Case{router::DeepReviewParams::plan(5, 2, 3), {HomeScript::book, 7}, 2},
                          Case{router::DeepReviewParams::unit(5, 3), {HomeScript::book, 7}, 7},
                          Case{router::DeepReviewParams::unit(5, 3), {HomeScript::noStageType}, 1},
                          Case{router::DeepReviewParams::unit(5, 3), {HomeScript::fails}, 1}}) {
        SCOPED_TRACE(c.wordsType);
        // Reopens for every row, because the home script is fixed when the container is made.
        open(c.params, c.home);
        EXPECT_EQ(value().wordsType, c.wordsType);
        EXPECT_EQ(value().step, kMatchGameStep);
        EXPECT_EQ(value().enterType, DeepReviewEntryType::matchGame);
        EXPECT_EQ(value().bookId, 5);
        EXPECT_EQ(value().reviewDay, 3);
    }
}

TEST_F(DeepReviewControllerTest, ProgressRoundsEachShareByItselfAndWaitsForATotal)
{
    auto &review = open(router::DeepReviewParams::unit(5, 3));
    // The match is recorded although no progress can be computed without a total; the 33 below
    // comes from this word once the total is known.
    review.progressChange(kRightMatch, 1);
    EXPECT_EQ(value().progress, 0) << "no total yet";

    // One right match of three words: 100 / 3 gives 33.
    review.initTopLine(3, {3});
    EXPECT_EQ(value().progress, 33);
    // The second call is ignored as a whole: neither the total 10 nor the marks 5 and 10 are taken
    // over.
    review.initTopLine(10, {5, 10});
    EXPECT_EQ(value().allReviewWords, 3) << "only the first total counts";
    EXPECT_EQ(value().reviewGroup, (std::vector<qint64>{3}));

    // The two remaining words take the long way: matched wrongly, learned again, then chosen
    // correctly.
    for (const qint64 id : {2, 3}) {
        review.progressChange(kWrongMatch, id);
        review.progressChange(kRelearned, id);
        review.progressChange(kRightChoice, id);
    }
    // Relearning is worth a third of a word and the right choice two thirds. Two of three words
    // give 22.2 and 44.4, rounded to 22 and 44; with 33 for the direct match that makes 99.
    // Rounding the sum instead would give 100.
    EXPECT_EQ(value().progress, 99) << "33 + 22 + 44";

    // A fresh review on another day, with empty sets; review is no longer valid from here on.
    auto &again = open(router::DeepReviewParams::unit(5, 4));
    again.initTopLine(3, {3});
    for (const qint64 id : {1, 2, 3}) {
        again.progressChange(kWrongMatch, id);
        again.progressChange(kRelearned, id);
        again.progressChange(kRightChoice, id);
    }
    // With all three words on the long way the shares are 33.3 and 66.7, which round to 33 and 67
    // and do reach 100.
    EXPECT_EQ(value().progress, 100) << "0 + 33 + 67";
    EXPECT_EQ(value().reviewedWordsIds, (std::vector<qint64>{1, 2, 3}));
}

TEST_F(DeepReviewControllerTest, RightMatchesCountOnceAndNeverAfterAWrongOne)
{
    auto &review = open(router::DeepReviewParams::unit(5, 3), {HomeScript::book, 2});
    review.initTopLine(4, {4});
    // Word 11 is matched twice and must count once. Word 12 is wrong first, so its later right
    // match is ignored, and its repeated events add nothing. The kind 9 is not one the controller
    // handles, and word 13 must leave no trace in the sets below.
    review.progressChange(kRightMatch, 11);
    review.progressChange(kRightMatch, 11);
    review.progressChange(kWrongMatch, 12);
    review.progressChange(kWrongMatch, 12);
    review.progressChange(kRightMatch, 12);
    review.progressChange(kRelearned, 12);
    review.progressChange(kRelearned, 12);
    review.progressChange(9, 13);

    const DeepReviewState shown = value();
    EXPECT_EQ(shown.matchSuccessIds, (std::vector<qint64>{11}));
    EXPECT_EQ(shown.matchErrorIds, (std::vector<qint64>{12}));
    EXPECT_EQ(shown.currentGroupMatchErrorIds, (std::vector<qint64>{12}));
    EXPECT_EQ(shown.quickWordIds, (std::vector<qint64>{12}));
    // Word 12 is missing because it was relearned but never chosen correctly; relearning alone
    // does not make a word reviewed.
    EXPECT_EQ(shown.reviewedWordsIds, (std::vector<qint64>{11}));

    // Waits for a request to exist and for the service to have nothing pending, so that reports
    // still queued have gone out before they are collected.
    ASSERT_TRUE(movra::test::runUntil([&] {
        return !stack.api->to(QStringLiteral("addReviewedWord")).empty() && progress->pending().empty();
    }));
    // Gathers the ids over all requests, so the test does not depend on how the service divides
    // them.
    std::vector<qint64> reported;
    for (const auto &request : stack.api->to(QStringLiteral("userDailyLearn/addReviewedWord"))) {
        const auto body = stack.api->bodyOf(request);
        EXPECT_EQ(body.value("studyDay", qint64(0)), 3);
        for (const auto &id : body["wordsBasicIdList"])
            reported.push_back(id.get<qint64>());
    }
    EXPECT_EQ(reported, (std::vector<qint64>{11}));
}

TEST_F(DeepReviewControllerTest, APlanReviewReportsWithTheWordsTypeAsBookType)
{
    // The arguments are book 8, words type 4 and day 2; the body below must carry them as bookId,
    // bookType and studyDay.
    auto &review = open(router::DeepReviewParams::plan(8, 4, 2));
    review.addReviewWord(21);
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return !stack.api->to(QStringLiteral("userBookPlanReview/addPlanReviewedWord")).empty(); }));
    // to() is given just the end of the path here and still finds the request. front() is valid
    // because the wait above has ensured that there is one.
    const auto body = stack.api->bodyOf(stack.api->to(QStringLiteral("addPlanReviewedWord")).front());
    // A missing key reads as 0 and fails the comparison, as none of the expected numbers is 0.
    EXPECT_EQ(body.value("bookId", qint64(0)), 8);
    EXPECT_EQ(body.value("bookType", qint64(0)), 4);
    EXPECT_EQ(body.value("studyDay", qint64(0)), 2);
    EXPECT_EQ(body["wordsBasicIdList"], platform::Json::array({21}));
}

TEST_F(DeepReviewControllerTest, StepChangesSetTheirValuesOnlyOnARealChange)
{
    auto &review = open(router::DeepReviewParams::unit(5, 3));
    // A review opens at the match game, so this asks for the step already shown, and the list
    // passed along is dropped too.
    review.changeNextStep(kMatchGameStep, {.allIdList = std::vector<qint64>{1}});
    EXPECT_TRUE(value().allIdList.empty()) << "the step shown changes nothing";

    review.progressChange(kWrongMatch, 4);
    // A real change takes over all the values given. Word 4, recorded as wrong just before, is
    // what the pass below is made of.
    review.changeNextStep(kRelearnStep, {.enterType = DeepReviewEntryType::matchGame,
                                         .allIdList = std::vector<qint64>{4, 5},
                                         .reviewGroup = std::vector<qint64>{2},
                                         .reviewWordsIds = std::vector<qint64>{4, 5}});
    // The step changes again, but reviewGroup and reviewWordsIds already have values, so the 9s
    // passed here are not taken.
    review.changeNextStep(kWordChoiceStep, {.enterType = DeepReviewEntryType::matchGame,
                                            .reviewGroup = std::vector<qint64>{9},
                                            .reviewWordsIds = std::vector<qint64>{9}});
    EXPECT_EQ(value().reviewGroup, (std::vector<qint64>{2})) << "marks are set once";
    EXPECT_EQ(value().reviewWordsIds, (std::vector<qint64>{4, 5}));
    // Entered from the match game, the pass consists of the wrongly matched word 4, not of the 4
    // and 5 in allIdList or reviewWordsIds.
    EXPECT_EQ(joinedIds(value().passIds()), QStringLiteral("4"));

    // The same step entered from the word choice draws its pass from the wrong choices instead, so
    // enterType decides which set passIds() returns.
    review.changeNextStep(kRelearnStep, {.enterType = DeepReviewEntryType::wordChoice,
                                         .englishChineseSelectionWordsErrorIds = std::vector<qint64>{12, 15}});
    EXPECT_EQ(joinedIds(value().passIds()), QStringLiteral("12,15"));

    // Going back to the match game without values resets what belongs to one group: the entry
    // type, the list of all ids and both current error sets.
    review.changeNextStep(kMatchGameStep);
    EXPECT_EQ(value().enterType, DeepReviewEntryType::matchGame);
    EXPECT_TRUE(value().allIdList.empty());
    EXPECT_TRUE(value().currentGroupMatchErrorIds.empty());
    EXPECT_TRUE(value().englishChineseSelectionWordsErrorIds.empty());
    EXPECT_EQ(value().matchErrorIds, (std::vector<qint64>{4})) << "the whole review's sets stay";
}

TEST_F(DeepReviewControllerTest, AGroupEndShowsThePictureAndTellsWhetherAllIsReviewed)
{
    auto &review = open(router::DeepReviewParams::unit(5, 3));
    EXPECT_TRUE(review.changeNextGroup()) << "0 of 0";
    EXPECT_TRUE(value().exerciseCompletedShow);
    review.hideExerciseCompleted();
    EXPECT_FALSE(value().exerciseCompletedShow);

    // With a total of 2 and one right match the group ends at 1 of 2, so the review is not
    // complete.
    review.initTopLine(2, {2});
    review.progressChange(kRightMatch, 1);
    EXPECT_FALSE(review.changeNextGroup());
    review.reloadMatchGame();
    EXPECT_EQ(value().matchGameReloadToken, 1);
    // A right choice counts word 2 as reviewed even though no wrong match was recorded for it.
    // That makes 2 of 2.
    review.progressChange(kRightChoice, 2);
    EXPECT_TRUE(review.changeNextGroup());
}

TEST(DeepReviewStateTest, WritesEveryFieldInOrderAndParsesIdLists)
{
    DeepReviewState state;
    state.enterType = DeepReviewEntryType::wordChoice;
    state.reviewedWordsIds = {3, 4};
    const platform::Json json = state.toJson();
    // items() yields the keys in the order written, so the first and the last key pin both ends
    // and the count catches a field that was added or left out.
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys.front(), "selectType");
    EXPECT_EQ(keys.back(), "matchGameReloadToken");
    EXPECT_EQ(keys.size(), 20u);
    // The entry type is written as its number, 2 for the word choice, not as a name.
    EXPECT_EQ(json["enterType"], 2);
    EXPECT_EQ(json["reviewedWordsIds"], platform::Json::array({3, 4}));

    // Entries that are not numbers, and empty ones between two commas, are skipped without failing
    // the rest of the list.
    EXPECT_EQ(parseIdList(QStringLiteral("12,x,,7")), (std::vector<qint64>{12, 7}));
    EXPECT_EQ(parseIdList(QString()), std::vector<qint64>{});
    EXPECT_EQ(joinedIds({}), QString());
}

} // namespace
} // namespace movra::features::wordbook::deep_review
