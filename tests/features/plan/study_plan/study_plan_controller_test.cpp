// The study plan controller over the fake repository: loading with and
// without a book, the four home requests, the save checks, the refresh
// after a book switch, the prepare steps and their copies, the single
// reload.

#include "tests/features/plan/study_plan/plan_test_env.h"

#include "features/plan/data/stores/plan_storage.h"

#include "core/network/network_error_texts.h"
#include "core/storage/app_storage.h"
#include "platform/async/wait_all.h"

#include <gtest/gtest.h>

namespace movra::features::plan::study_plan {
namespace {

using namespace test;
using movra::test::await;
using Answer = FakePlanRepository::Answer;

// Each row loads a fresh environment from one catalogue answer and checks the error, the requests,
// the timer and the optional state fields. There are three outcomes: no book, or one whose autoId
// is 0 or absent, ends the load quietly after the catalogue; a negative autoId or a missing
// stageType makes it fail; a complete book goes on to the home requests.
TEST(StudyPlanControllerTest, LoadsWithOrWithoutABook)
{
    struct Case
    {
        const char *name;
        Json catalogue;
        // Compared as a whole list, so a missing, extra or reordered request fails the row.
        std::vector<std::string> paths;
        // Empty when the load is expected to succeed.
        std::string failure;
        bool counting;
    };
    // The catalogue comes first because the book read from it goes into the bodies of the other
    // four.
    const std::vector<std::string> home{kCatalogue, kCounts, kToday, kTodayReview, kReport};
    const std::vector<Case> cases{
        {"no plan book", Json::object(), {kCatalogue}, "", false},
        {"autoId 0", catalogueWith(planBook(0)), {kCatalogue}, "", false},
        {"autoId absent", catalogueWith(planBook(nullptr)), {kCatalogue}, "", false},
        {"negative autoId", catalogueWith(planBook(-3)), {kCatalogue}, "计划词书缺少有效的必传参数：bookId", false},
        {"no stageType", catalogueWith(planBook(101, nullptr)), {kCatalogue}, "计划词书缺少有效的必传参数：bookType",
         false},
        {"a plan book", catalogueWith(planBook()), home, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlanEnv env;
        env.repository->data[kCatalogue] = {c.catalogue};
        StudyPlanState state;
        // The assignment sits inside the closure, so when settled() throws, state keeps its
        // default value; a failing row therefore skips the checks on it below.
        const std::string failure = failureOf([&] { state = env.settled(); });
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(env.repository->paths(), c.paths);
        EXPECT_EQ(env.controller().studyTimer()->isCounting(), c.counting);
        // The exception names the parameter that is missing, while the text meant for the user is
        // the same general one in both failing rows.
        if (!c.failure.empty()) {
            EXPECT_EQ(core::userFacingErrorMessage(env.value().error()), QStringLiteral("加载失败"));
            continue;
        }
        const auto book = c.catalogue.value("textbookEnglish", Json());
        // The expectation is read from the row's own catalogue: a book with autoId 0 is still kept
        // in the state, although no plan data was requested for it.
        EXPECT_EQ(state.selectBook.has_value(), !book.is_null());
        EXPECT_EQ(state.planData.has_value(), c.counting);
    }
}

// Plan data is left to the environment's default answer, whose havePlan is 1; the other three
// answers are set here so their numbers can be recognised in the state.
TEST(StudyPlanControllerTest, HomeRequestsCarryTheBookAndFillTheState)
{
    PlanEnv env;
    env.repository->data[kCounts] = {Json{{"bookId", 101}, {"masterNum", 3}, {"studyNum", 8}}};
    env.repository->data[kTodayReview] = {Json{{"dayTab", 1}, {"reviewedSize", 2}, {"totalSize", 5}}};
    // The first report has havaData false and still counts towards the size of 2 below: reports
    // without data stay in the list.
    env.repository->data[kReport] = {Json::array({Json{{"havaData", false}}, Json{{"havaData", true}}})};
    const StudyPlanState state = env.settled();
    // Comparing the dumped text fixes the key order as well as the values.
    for (const std::string &path : {kCounts, kToday, kTodayReview, kReport})
        EXPECT_EQ(env.repository->lastOf(path)->body.dump(), R"({"bookId":101,"bookType":1})") << path;
    EXPECT_EQ(state.homeLearnData->masterNum, 3);
    EXPECT_EQ(state.planData->havePlan, 1);
    EXPECT_EQ(state.planReviewData->totalSize, 5);
    EXPECT_EQ(state.reportList.size(), 2u);
    EXPECT_FALSE(state.planLoading);
}

// The counts request fails at once while the other three are held, so the test decides when each
// of them settles and can look at the state in between.
TEST(StudyPlanControllerTest, OneFailingHomeRequestFailsOnceAllFourSettled)
{
    PlanEnv env;
    env.repository->answers[kCounts] = {Answer::fail};
    for (const std::string &path : {kToday, kTodayReview, kReport})
        env.repository->answers[path] = {Answer::hold};
    env.watch();
    auto loading = env.container->readFuture(studyPlanControllerProvider);
    // Three held requests show that the early failure did not stop the others from being sent, and
    // give each release() below something to answer.
    ASSERT_TRUE(movra::test::runUntil([&] { return env.repository->held.size() == 3; }));
    // Held requests are answered in the order they were sent: the plan data succeeds here, the
    // review data is refused next, and the report stays open.
    env.repository->release();
    env.repository->release(false);
    // Two requests have failed by now and one is still out. Pending events run first, so that a
    // load ending too early would already show as an error.
    movra::test::processPending();
    EXPECT_TRUE(env.value().isLoading());
    env.repository->release();
    const std::string failure = failureOf([&] { await(std::move(loading)); });
    EXPECT_EQ(failure, "计划首页数据加载失败");
    const auto error = env.value().error();
    EXPECT_EQ(core::userFacingErrorMessage(error), QStringLiteral("加载失败"));
    // The typed exception is needed to read the single outcomes; one of another type would pass
    // the catch and fail the test.
    try {
        std::rethrow_exception(error);
    } catch (const platform::CombinedLoadError &combined) {
        ASSERT_EQ(combined.outcomes().size(), 4u);
        // A set outcome means that request failed, an empty one that it succeeded. They stand in
        // request order: counts failed, plan data arrived, review failed, report arrived.
        EXPECT_TRUE(combined.outcomes()[0]);
        EXPECT_FALSE(combined.outcomes()[1]);
        EXPECT_TRUE(combined.outcomes()[2]);
        EXPECT_FALSE(combined.outcomes()[3]);
    }
    // The plan data itself arrived, but a load that failed as a whole must not start the study
    // timer.
    EXPECT_FALSE(env.controller().studyTimer()->isCounting());
}

// Each rejected row breaks one condition and keeps the rest valid, so its message belongs to one
// check. The accepted rows show how the operate type is chosen: 1 without plan data or with
// havePlan 0, and 2 with havePlan 1.
TEST(StudyPlanControllerTest, SaveChecksInOrderAndSendsTheOperateType)
{
    // In each pair the first number is sent as wordNum and the second as wordDay: index 1 picks
    // {10, 30}, giving wordNum 10 and wordDay 30.
    const Json three = Json::array({Json::array({5, 60}), Json::array({10, 30}), Json::array({20, 15})});
    struct Case
    {
        const char *name;
        Json catalogue;
        Json today; // null: no plan data
        Json setUpList;
        // Valid values run from 0 to one below the number of options: with three options 3 is the
        // first one refused, and an empty list refuses even 0.
        qint64 index;
        std::string failure;
        // Null when no save request may be sent.
        const char *body;
    };
    const Json noBook = Json::object();
    const std::vector<Case> cases{
        {"no book", noBook, nullptr, three, 0, "计划词书尚未加载", nullptr},
        {"index past the options", catalogueWith(planBook()), nullptr, three, 3, "计划设置选项无效", nullptr},
        {"negative index", catalogueWith(planBook()), nullptr, three, -1, "计划设置选项无效", nullptr},
        {"no options", catalogueWith(planBook()), nullptr, Json::array(), 0, "计划设置选项无效", nullptr},
        {"option of one number", catalogueWith(planBook()), nullptr, Json::array({Json::array({10})}), 0,
         "计划设置选项不完整", nullptr},
        {"book of id 0", catalogueWith(planBook(0)), nullptr, three, 0, "计划词书缺少有效的词书 ID 或类型", nullptr},
        {"no plan data: creates", catalogueWith(planBook()), Json(), three, 1, "",
         R"({"bookId":101,"operateType":1,"wordNum":10,"wordDay":30,"planOrder":3,"bookType":1})"},
        {"havePlan 0: creates", catalogueWith(planBook()), Json{{"havePlan", 0}}, three, 2, "",
         R"({"bookId":101,"operateType":1,"wordNum":20,"wordDay":15,"planOrder":3,"bookType":1})"},
        {"havePlan 1: changes", catalogueWith(planBook()), Json{{"havePlan", 1}}, three, 0, "",
         R"({"bookId":101,"operateType":2,"wordNum":5,"wordDay":60,"planOrder":3,"bookType":1})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlanEnv env;
        env.repository->data[kCatalogue] = {c.catalogue};
        // A null row is answered with an empty object, which leaves havePlan out, so the save
        // counts as creating a plan.
        env.repository->data[kToday] = {c.today.is_null() ? Json::object() : c.today};
        const StudyPlanState before = env.settled();
        PlanSettingInfoBean info;
        info.setUpList = c.setUpList.get<std::vector<std::vector<qint64>>>();
        // The last argument, 3, comes back as planOrder in the expected bodies.
        const std::string failure = failureOf([&] { await(env.controller().savePlanSetting(c.index, info, 3)); });
        EXPECT_EQ(failure, c.failure);
        // lastOf() gives null when no save was sent. Null on either side becomes empty text, so
        // the rejected rows also check that no request went out.
        const fake::PlanCall *sent = env.repository->lastOf(kSave);
        EXPECT_EQ(sent ? sent->body.dump() : std::string(), c.body ? c.body : "");
        // Saving leaves the shown state as it was, whether refused or accepted; new plan data
        // comes in through refreshAfterPlanSetting().
        EXPECT_EQ(env.shown(), before);
    }
}

// A refresh belongs to the book it was started for. If another book is loaded before the plan
// answer arrives, that answer must not overwrite the new book's data, and the review request that
// would follow is left out.
TEST(StudyPlanControllerTest, RefreshAfterSettingAppliesOnlyOnTheSameBook)
{
    {
        SCOPED_TRACE("same book: plan, then review");
        PlanEnv env;
        env.settled();
        env.repository->data[kToday] = {Json{{"havePlan", 1}, {"todayAllNum", 20}}};
        env.repository->data[kTodayReview] = {Json{{"totalSize", 9}}};
        // Counted after the first load, so the two further calls are the plan data and the review
        // data; catalogue, counts and reports are not requested again.
        const auto calls = env.repository->calls.size();
        await(env.controller().refreshAfterPlanSetting());
        EXPECT_EQ(env.repository->calls.size(), calls + 2);
        EXPECT_EQ(env.shown().planData->todayAllNum, 20);
        EXPECT_EQ(env.shown().planReviewData->totalSize, 9);
    }
    {
        SCOPED_TRACE("another book meanwhile: dropped, review never asked");
        PlanEnv env;
        const StudyPlanState first = env.settled();
        // One hold entry serves one request: it catches the refresh's plan request, while the
        // reload's own plan request below is answered normally.
        env.repository->answers[kToday] = {Answer::hold};
        auto refreshing = env.controller().refreshAfterPlanSetting();
        env.repository->data[kCatalogue] = {catalogueWith(planBook(202, 1, "外研版-四年级下册"))};
        env.repository->data[kToday] = {Json{{"havePlan", 1}, {"todayAllNum", 99}}};
        // The book changes from 101 to 202 while the refresh started for 101 still waits for its
        // answer.
        await(env.controller().reloadAfterSelectBook());
        const StudyPlanState switched = env.shown();
        ASSERT_EQ(switched.selectBook->autoId, 202);
        // Taken after the switch, because the reload asks for the review data itself.
        const auto reviews = env.repository->count(kTodayReview);
        env.repository->release();
        // The outdated refresh ends normally; an exception here would fail the test.
        await(std::move(refreshing));
        EXPECT_EQ(env.repository->count(kTodayReview), reviews);
        EXPECT_EQ(env.shown(), switched);
        // Guards the comparison above: if the switch had changed nothing, an unchanged state would
        // prove little.
        EXPECT_NE(first, switched);
    }
}

// The timer follows havePlan after the first load too: a refresh that brings 1 starts it, one that
// brings 0 leaves it off.
TEST(StudyPlanControllerTest, RefreshAfterSettingCountsTheStudyTimeOfANewPlan)
{
    struct Case
    {
        const char *name;
        Json after;
        bool counting;
    };
    const std::vector<Case> cases{
        {"a plan made", Json{{"havePlan", 1}, {"todayAllNum", 10}}, true},
        {"still no plan", Json{{"havePlan", 0}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlanEnv env;
        env.repository->data[kToday] = {Json{{"havePlan", 0}}};
        env.settled();
        // A loaded book with havePlan 0 counts no time yet; unless the timer is off here, the
        // first row could not show that the refresh starts it.
        ASSERT_FALSE(env.controller().studyTimer()->isCounting());
        env.repository->data[kToday] = {c.after};
        await(env.controller().refreshAfterPlanSetting());
        EXPECT_EQ(env.controller().studyTimer()->isCounting(), c.counting);
    }
}

// preparePlanStudy() returns true once the first page is in storage, and an empty page counts too,
// written as an empty list. With resetPlan 1 it returns false without asking for words; a refused
// request throws and writes nothing.
TEST(StudyPlanControllerTest, PrepareStudyWritesTheFirstPageUnlessThePlanMustBeReset)
{
    struct Case
    {
        const char *name;
        Json today;
        Json page;
        Answer answer;
        bool result;
        std::string failure;
        const char *stored; // nullptr: nothing written
    };
    const Json words = Json{{"dataBeans", Json::array({Json{{"wordName", "cat"}, {"wordsBasicId", 7}}})}};
    const std::vector<Case> cases{
        {"resetPlan 1", Json{{"havePlan", 1}, {"resetPlan", 1}}, words, Answer::succeed, false, "", nullptr},
        {"resetPlan absent, no words", Json::object(), Json::object(), Answer::succeed, true, "", "[]"},
        {"a page of words", Json{{"havePlan", 1}, {"resetPlan", 0}}, words, Answer::succeed, true, "",
         "[{collectStatus: null, enLetterSplitDataList: null, masterStatus: null, studyStatus: null, wordName: cat, "
         "wordSymbolEn: null, wordTranslateList: null, wordVoiceEn: null, wordsBasicId: 7}]"},
        {"refused", Json{{"havePlan", 1}}, words, Answer::fail, false, "[500] 服务器繁忙", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlanEnv env;
        env.repository->data[kToday] = {c.today};
        env.repository->data[kPlanned] = {c.page};
        env.settled();
        // Holding the request keeps the prepare in flight, so the loading flag can be seen while
        // it is set.
        env.repository->answers[kPlanned] = {Answer::hold};
        auto preparing = env.controller().preparePlanStudy();
        // The resetPlan row sends no request, so there is nothing to release.
        if (c.stored || !c.failure.empty()) {
            EXPECT_TRUE(env.shown().planLoading);
            env.repository->release(c.answer == Answer::succeed);
        }
        bool result = false;
        const std::string failure = failureOf([&] { result = await(std::move(preparing)); });
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(result, c.result);
        // The flag is down again in all four rows, the refused one included.
        EXPECT_FALSE(env.shown().planLoading);
        const auto stored = core::AppStorage::getString(PlanStorage::kStudyListKey);
        // The stored text is a printed form and not JSON: keys are sorted and unquoted, and fields
        // the answer left out appear as null. The refused row follows one that wrote, so its empty
        // expectation relies on each PlanEnv starting with empty storage.
        EXPECT_EQ(stored.value_or(QString()), QString::fromUtf8(c.stored ? c.stored : ""));
        if (c.stored) {
            EXPECT_EQ(env.repository->lastOf(kPlanned)->body.dump(),
                      R"({"bookId":101,"bookType":1,"pageSize":15,"pageNo":1,"lastDataId":0})");
        } else if (c.failure.empty()) {
            EXPECT_EQ(env.repository->count(kPlanned), 0u);
        }
    }
}

// An answer without review days returns false but still writes: the absent reviewList is stored as
// the text null. A refusal writes nothing.
TEST(StudyPlanControllerTest, PrepareReviewAnswersWhetherThereAreReviewDays)
{
    struct Case
    {
        const char *name;
        Json answer;
        Answer outcome;
        bool result;
        // Empty text means nothing was written, as opposed to the word null, which is a written
        // value.
        const char *stored;
    };
    const std::vector<Case> cases{
        {"no review days", Json{{"dateBeans", Json::array()}}, Answer::succeed, false, "null"},
        {"days with a page",
         Json{{"dateBeans", Json::array({Json{{"showDay", "第1天"}, {"studyDay", 1}}})},
              {"reviewList", Json{{"dataBeans", Json::array()}, {"haveNextPage", 0}, {"totalSize", 0}}}},
         Answer::succeed, true, "{dataBeans: [], haveNextPage: 0, lastDataId: null, reviewedSize: null, totalSize: 0}"},
        {"refused", Json::object(), Answer::fail, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlanEnv env;
        env.repository->data[kReviewDays] = {c.answer};
        env.settled();
        env.repository->answers[kReviewDays] = {Answer::hold};
        auto preparing = env.controller().preparePlanReview();
        // The flag is already up when the call hands back its future, before further events are
        // run.
        EXPECT_TRUE(env.shown().planReviewLoading);
        env.repository->release(c.outcome == Answer::succeed);
        bool result = false;
        const std::string failure = failureOf([&] { result = await(std::move(preparing)); });
        EXPECT_EQ(failure.empty(), c.outcome == Answer::succeed);
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(env.shown().planReviewLoading);
        EXPECT_EQ(core::AppStorage::getString(PlanStorage::kReviewListKey).value_or(QString()),
                  QString::fromUtf8(c.stored));
    }
}

// Without a book both prepares answer false instead of throwing, and the request list still holds
// just the catalogue of the first load.
TEST(StudyPlanControllerTest, PrepareWithoutABookSendsNothing)
{
    PlanEnv env;
    env.repository->data[kCatalogue] = {Json::object()};
    env.settled();
    EXPECT_FALSE(await(env.controller().preparePlanStudy()));
    EXPECT_FALSE(await(env.controller().preparePlanReview()));
    EXPECT_EQ(env.repository->paths(), std::vector<std::string>{kCatalogue});
}

TEST(StudyPlanControllerTest, ASecondReloadWhileOneRunsReturnsAtOnce)
{
    PlanEnv env;
    env.settled();
    env.repository->answers[kCatalogue] = {Answer::hold};
    auto first = env.controller().reloadAfterSelectBook();
    // The first reload still waits for its held catalogue, so this await can finish only because
    // the second call does not wait for it.
    await(env.controller().reloadAfterSelectBook());
    // One request from the first load and one from the running reload.
    EXPECT_EQ(env.repository->count(kCatalogue), 2u);
    env.repository->release();
    await(std::move(first));
    // Still 2 once the first has ended: the second call was not queued for later either.
    EXPECT_EQ(env.repository->count(kCatalogue), 2u);
    // The mark is cleared: a later reload loads again, also after a failure.
    env.repository->answers[kCatalogue] = {Answer::fail};
    // The refusal uses up its one entry: this reload makes the third request and fails, the next
    // makes the fourth and succeeds.
    EXPECT_EQ(failureOf([&] { await(env.controller().reloadAfterSelectBook()); }), "[500] 服务器繁忙");
    await(env.controller().reloadAfterSelectBook());
    EXPECT_EQ(env.repository->count(kCatalogue), 4u);
}

// The plan is cleared before the home data is fetched, so that the data already reflects the
// reset. The catalogue is not requested again.
TEST(StudyPlanControllerTest, ResetClearsThenReloadsTheHomeData)
{
    PlanEnv env;
    env.settled();
    env.repository->data[kToday] = {Json{{"havePlan", 0}}};
    const auto before = env.repository->calls.size();
    await(env.controller().confirmResetPlan());
    const std::vector<std::string> all = env.repository->paths();
    // Cuts off the first load by position, because the same four home paths occur there too.
    const std::vector<std::string> paths(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(paths, (std::vector<std::string>{kReset, kCounts, kToday, kTodayReview, kReport}));
    EXPECT_EQ(env.shown().planData->havePlan, 0);
    // The first load had started the timer with havePlan 1; the reloaded 0 has to stop it.
    EXPECT_FALSE(env.controller().studyTimer()->isCounting());
}

// A refused request comes back as an empty result and not as an exception, so a caller must test
// the result before reading it. An empty setUpList is still a valid answer.
TEST(StudyPlanControllerTest, OpenPlanSettingGivesTheOptionsOrNone)
{
    PlanEnv env;
    env.repository->data["userBookPlan/selectBookSettingInfo"] = {Json{{"defaultNumIndex", 1}, {"setUpList", Json::array()}}};
    env.settled();
    EXPECT_EQ(await(env.controller().openPlanSetting())->defaultNumIndex, 1);
    env.repository->answers["userBookPlan/selectBookSettingInfo"] = {Answer::fail};
    EXPECT_FALSE(await(env.controller().openPlanSetting()));
}

} // namespace
} // namespace movra::features::plan::study_plan
