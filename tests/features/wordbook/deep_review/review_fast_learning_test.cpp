// The re-learn step over a scripted API: the cards by id and their details
// per review kind, the next button with its reports and hand-over, a double
// tap, a failed detail on a move, an empty pass and the word flags.

#include "features/wordbook/deep_review/review_fast_learning_step.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/toast/app_toast.h"
#include "tests/features/wordbook/deep_review/deep_review_test_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace movra::features::wordbook::deep_review {
namespace {

using platform::Json;

// Runs the re-learn step on scripted lists and details and checks its requests, its reports and
// its hand-over to the next step. An opening answers the list by id, builds the step and waits for
// a value or an error; pressing the button then reports the card left, loads the next one's
// detail, or hands over on the last card. Requests can be held or refused by a part of their path,
// which lets a test look at the state while one is running. Toasts are shared by the whole process
// and are therefore reset around each test.
const QString kList = QStringLiteral("userReviewFastListById");
const QString kDetail = QStringLiteral("userReviewWordDetail");

// Builds the list answer, one card per id, named after it: id 2 gives "w2". Without `master` the
// field is left out altogether, which is not the same as sending 0.
Json cards(std::initializer_list<qint64> ids, std::optional<qint64> master = 1)
{
    auto list = Json::array();
    for (const qint64 id : ids) {
        Json card{{"wordBasicId", id}, {"wordName", "w" + std::to_string(id)}};
        if (master)
            card["masterStatus"] = *master;
        list.push_back(card);
    }
    return list;
}

class ReviewFastLearningTest : public ::testing::Test
{
protected:
    ReviewFastLearningTest()
    {
        core::AppToast::resetForTests();
        hooks.progressChange = [this](int type, qint64 id) { calls << QStringLiteral("progress %1 %2").arg(type).arg(id); };
        hooks.changeNextStep = [this](int step, DeepReviewStepChange change) {
            // Reads the entry type unchecked, so the step is expected to send one with every
            // change it asks for.
            calls << QStringLiteral("step %1 entry %2").arg(step).arg(static_cast<int>(*change.enterType));
        };
        // The key is a part that both review kinds' detail paths share, so one answer serves every
        // card of either kind.
        stack.api->answers[QStringLiteral("Detail")] = Json{{"data", Json::array({{{"autoId", 1}, {"name", "w"}}})}};
    }
    ~ReviewFastLearningTest() override
    {
        // The step was built on the container, so it is destroyed before it.
        step.reset();
        container.reset();
        core::AppToast::resetForTests();
    }

    ReviewFastLearningStep &open(Json list, ReviewFastLearningParams opened = {})
    {
        // A book id of 0 stands for params not given; a test that cares about them must pass
        // another book id.
        if (opened.bookId == 0)
            opened = {13, 5, 3, 2, DeepReviewEntryType::matchGame, QStringLiteral("12,x,15")};
        // A piece that is no number keeps each opening's controller apart.
        opened.errorIds += QStringLiteral(",n%1").arg(++opens);
        stack.api->answers[kList] = list;
        stack.api->answers[QStringLiteral("userPlanReviewFastListById")] = list;
        step = std::make_unique<ReviewFastLearningStep>(*container, opened, hooks);
        // An error ends the wait too, so a failed load is seen by the test at once instead of
        // running into the time limit.
        EXPECT_TRUE(movra::test::runUntil([&] { return step->value().hasValue() || step->value().hasError(); }));
        return *step;
    }
    // Needs a loaded state; after a failed opening there is no value to read.
    const ReviewFastLearningState &shown() const { return step->value().value(); }
    // Waits until the move or the hand-over is through, the next card's detail included. A test
    // that looks at the state in between keeps the task instead.
    void press() { movra::test::await(step->nextOrComplete()); }

    test::ApiStack stack;
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(stack.client);
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    DeepReviewStepHooks hooks;
    QStringList calls;
    std::unique_ptr<ReviewFastLearningStep> step;
    int opens = 0;
};

TEST_F(ReviewFastLearningTest, TheNextButtonReportsEachCardOfAMatchPassAndHandsOverOnTheLast)
{
    struct Case
    {
        DeepReviewEntryType entry;
        QStringList calls;
    };
    // After a match game each card left is reported as type 3 with its id. After a word choice the
    // same three presses report nothing but the hand-over.
    for (const Case &c :
         {Case{DeepReviewEntryType::matchGame,
               {QStringLiteral("progress 3 1"), QStringLiteral("progress 3 2"), QStringLiteral("progress 3 3"),
                QStringLiteral("step 3 entry 1")}},
          Case{DeepReviewEntryType::wordChoice, {QStringLiteral("step 3 entry 2")}}}) {
        SCOPED_TRACE(static_cast<int>(c.entry));
        // The second round must not see the reports of the first.
        calls.clear();
        open(cards({1, 2, 3}), {13, 5, 3, 2, c.entry, QStringLiteral("1,2,3")});
        // The first card's detail comes with the opening, without a press.
        EXPECT_TRUE(shown().detailState.has_value());
        // With three cards two presses lead from the first to the last, and the third one hands
        // over.
        press();
        press();
        EXPECT_TRUE(shown().isLast());
        press();
        // Compares the whole list, so the order counts: the last card is reported before step 3 is
        // asked for.
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(ReviewFastLearningTest, ThePassAsksByIdWithTheWordsTypeAsBookTypePerReviewKind)
{
    struct Case
    {
        qint64 selectType;
        QString list;
        QString detail;
    };
    for (const Case &c : {Case{13, QStringLiteral("userDailyLearn/userReviewFastListById"),
                               QStringLiteral("userDailyLearn/userReviewWordDetail")},
                          Case{14, QStringLiteral("userBookPlanReview/userPlanReviewFastListById"),
                               QStringLiteral("userBookPlanReview/userPlanReviewWordDetail")}}) {
        SCOPED_TRACE(c.selectType);
        // The counts of one below are per round, so the requests of the round before have to go.
        stack.api->requests.clear();
        open(cards({12}), {c.selectType, 5, 3, 7, DeepReviewEntryType::matchGame, QStringLiteral("12,x,15")});
        ASSERT_EQ(stack.api->to(c.list).size(), 1u);
        const Json list = stack.api->bodyOf(stack.api->to(c.list).front());
        // The error ids are "12,x,15" plus the piece the helper adds; the pieces that are no
        // numbers are dropped and the order is kept.
        EXPECT_EQ(list["idList"], Json::array({12, 15}));
        // 7 was given as the words type and is sent as the book type.
        EXPECT_EQ(list.value("bookType", qint64(0)), 7);
        EXPECT_EQ(list.value("studyDay", qint64(0)), 3);
        // One detail for the one card that came back, although two ids were asked for.
        ASSERT_EQ(stack.api->to(c.detail).size(), 1u);
        const Json detail = stack.api->bodyOf(stack.api->to(c.detail).front());
        EXPECT_EQ(detail.value("bookType", qint64(0)), 7);
        // The default is -1 because 0 is the expected value: a field left out would otherwise pass
        // as 0.
        EXPECT_EQ(detail.value("pageSize", qint64(-1)), 0);
        EXPECT_EQ(detail.value("wordsBasicId", qint64(0)), 12);
    }
}

TEST_F(ReviewFastLearningTest, ADoubleTapWhileTheNextDetailLoadsMovesOnce)
{
    open(cards({1, 2, 3}));
    // Set after the opening, so the first card's detail has come through and the next one is the
    // first to be held.
    stack.api->holdPart = kDetail;
    auto first = step->nextOrComplete();
    // The second tap has to fall into the running request, so the test waits until the request has
    // reached the API.
    ASSERT_TRUE(movra::test::runUntil([&] { return !stack.api->held.empty(); }));
    EXPECT_TRUE(shown().loadingDetail);
    // Returns while the detail is still held, which shows that this tap waits for nothing and
    // starts nothing.
    movra::test::await(step->nextOrComplete());
    stack.api->releaseHeld();
    movra::test::await(std::move(first));
    // Index 1, not 2, and a single report for card 1: the ignored tap neither moves nor reports.
    EXPECT_EQ(shown().currentIndex, 1);
    EXPECT_EQ(calls, QStringList{QStringLiteral("progress 3 1")});
}

TEST_F(ReviewFastLearningTest, AFailedDetailOnAMoveShowsItsErrorWithARetryAndTheCardLeftCounts)
{
    open(cards({1, 2}));
    // Refused from here on, so the opening itself succeeds and the move fails.
    stack.api->refused[kDetail] = QStringLiteral("详情失败");
    press();
    // The card left is reported although the detail of the next one fails, since the report
    // belongs to the card already seen.
    EXPECT_EQ(calls, QStringList{QStringLiteral("progress 3 1")});
    EXPECT_FALSE(shown().loadingDetail);
    // The text of the refusal is what the state shows.
    EXPECT_EQ(shown().errorMessage, QStringLiteral("详情失败"));
    EXPECT_FALSE(step->submitting()) << "the button works again";

    stack.api->refused.clear();
    // The retry loads the detail of the card already moved to and clears the error; it is no
    // second move.
    movra::test::await(step->controller()->retryDetail());
    EXPECT_FALSE(shown().errorMessage.has_value());
    EXPECT_TRUE(shown().detailState.has_value());
}

TEST_F(ReviewFastLearningTest, APassWithoutCardsHandsOverAtOnce)
{
    open(Json::array(), {13, 5, 3, 2, DeepReviewEntryType::matchGame, QString()});
    // No button is pressed here: the hand-over follows from the empty list itself, maybe a little
    // after the value is shown.
    ASSERT_TRUE(movra::test::runUntil([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(calls, QStringList{QStringLiteral("step 3 entry 1")});
    // Even without a usable id the list is asked for, with an empty array.
    EXPECT_EQ(stack.api->bodyOf(stack.api->to(kList).front())["idList"], Json::array());
}

TEST_F(ReviewFastLearningTest, AFlagShowsAtOnceARefusalPutsTheOldMarkBackAndATapWhileItRunsIsIgnored)
{
    // The card comes without a mark, so the first toggle turns an absent mark into 1.
    open(cards({1}, std::nullopt));
    stack.api->holdPart = QStringLiteral("masterWordBasic");
    auto marking = step->controller()->toggleMaster();
    // The request is still held, so the mark is shown ahead of the answer.
    EXPECT_EQ(shown().selectWordObject->masterStatus, 1) << "an absent mark counts as not mastered";
    // Were this tap taken, it would turn the mark off again and send a second request; the count
    // below shows there was one.
    movra::test::await(step->controller()->toggleMaster());
    EXPECT_EQ(shown().selectWordObject->masterStatus, 1) << "ignored while the request runs";
    stack.api->releaseHeld();
    movra::test::await(std::move(marking));
    ASSERT_EQ(stack.api->to(QStringLiteral("bookV2/masterWordBasic")).size(), 1u);

    stack.api->holdPart.clear();
    // The mark is 1 now, so the next toggle sends the cancelling request, and that is the one
    // refused.
    stack.api->refused[QStringLiteral("cancelMasterWordBasic")] = QStringLiteral("稍后再试");
    movra::test::await(step->controller()->toggleMaster());
    EXPECT_EQ(shown().selectWordObject->masterStatus, 1) << "the old mark is back";
    // The refusal reaches the user as a toast with the text of the answer.
    ASSERT_FALSE(core::AppToast::pending().isEmpty());
    EXPECT_EQ(core::AppToast::pending().back().message, QStringLiteral("稍后再试"));
}

} // namespace
} // namespace movra::features::wordbook::deep_review
