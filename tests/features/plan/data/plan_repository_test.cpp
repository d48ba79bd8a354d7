// The plan repository over the scripted client: the one request of every
// method (verb, path, body), the bare review-kind number, the envelopes of
// the writes and a wrong kind anywhere in a reply.

#include "features/plan/data/repositories/plan_repository.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::plan {
namespace {

using platform::Json;
using test::await;

// At namespace scope, so the lambdas in the table can use it without a capture; the local params
// in the test have to be captured.
const PlanBookBaseParams kPlanBook{.bookId = 101, .bookType = 1};

// One row of the request table: the repository call to make and the request it must produce.
struct PlanSentCase
{
    const char *name;
    // Nothing waits for the task a call returns and its reply is ignored; the row is only about
    // what was sent.
    std::function<void(PlanRepository &)> call;
    const char *method;
    const char *path;
    const char *body; // nullptr: no body
};

// Runs each row against a new client, so the check for one request cannot be upset by what an
// earlier row sent. A new repository method needs a row here to have its verb, path and body
// pinned.
TEST(PlanRepositoryTest, EveryMethodSendsItsRequest)
{
    // Shared by the rows whose body holds just the book and its type, although three different
    // params types produce it.
    const char *book = R"({"bookId":101,"bookType":1})";
    const PlanStudyBaseParams study{.bookId = 101, .bookType = 1};
    const PlanReviewDateParams days{.bookId = 101, .bookType = 1};
    const PlanBookStudyHistoryParams history{.pageNo = 2, .pageSize = 10};
    const std::vector<PlanSentCase> cases = {
        {"catalogue", [](PlanRepository &r) { r.getBookPlanStageDataList(); }, "GET",
         "userBookPlanUnit/bookPlanStageDataList", nullptr},
        {"counts", [](PlanRepository &r) { r.getHomeBookInfo(kPlanBook); }, "POST", "userBookPlanUnit/getHomeBookInfo", book},
        {"today", [](PlanRepository &r) { r.homeTodayBookInfo(kPlanBook); }, "POST", "userBookPlan/homeTodayBookInfo", book},
        {"today's review", [days](PlanRepository &r) { r.getTodayBookPlanReview(days); }, "POST",
         "userBookPlanReview/getTodayBookPlanReview", book},
        {"report", [study](PlanRepository &r) { r.bookPlanStudyIndex(study); }, "POST",
         "userBookPlanUnit/bookPlanStudyIndex", book},
        {"settings", [](PlanRepository &r) { r.selectBookSettingInfo(kPlanBook); }, "POST",
         "userBookPlan/selectBookSettingInfo", book},
        {"save",
         [](PlanRepository &r) {
             // wordNum and wordDay have different values, 20 and 15, so exchanging the two would
             // change the body and fail the row.
             r.operateBookPlanInfo({.bookId = 101, .operateType = 2, .wordNum = 20, .wordDay = 15, .planOrder = 1, .bookType = 1});
         },
         "POST", "userBookPlan/operateBookPlanInfo",
         R"({"bookId":101,"operateType":2,"wordNum":20,"wordDay":15,"planOrder":1,"bookType":1})"},
        {"reset", [](PlanRepository &r) { r.resetBookPlanInfo(kPlanBook); }, "POST", "userBookPlan/resetBookPlanInfo", book},
        {"planned page",
         [](PlanRepository &r) { r.userBookPlanListByPage({.bookId = 101, .bookType = 1, .pageSize = 15, .pageNo = 1}); },
         "POST", "userBookPlan/userBookPlanListByPage",
         R"({"bookId":101,"bookType":1,"pageSize":15,"pageNo":1,"lastDataId":null})"},
        {"studied ids", [](PlanRepository &r) { r.userBookPlanStudyIdList(kPlanBook); }, "POST",
         "userBookPlan/userBookPlanStudyIdList", book},
        {"review days with page", [days](PlanRepository &r) { r.getToPlanReviewDateInfo(days); }, "POST",
         "userBookPlanReview/getToPlanReviewDateInfo", book},
        {"review days", [days](PlanRepository &r) { r.getPlanReviewDateList(days); }, "POST",
         "userBookPlanReview/getPlanReviewDateList", book},
        {"review page",
         [](PlanRepository &r) {
             // A cursor other than zero, 30, shows that the caller's value is passed on and not
             // replaced by a first-page default.
             r.getPlanReviewList({.bookId = 101, .studyDay = 2, .pageSize = 15, .bookType = 1, .lastDataId = 30});
         },
         "POST", "userBookPlanReview/getPlanReviewList",
         R"({"bookId":101,"studyDay":2,"pageSize":15,"bookType":1,"lastDataId":30})"},
        {"reviewed ids", [](PlanRepository &r) { r.getBookPlanReviewedIdList({.bookId = 101, .studyDay = 2, .bookType = 1}); },
         "POST", "userBookPlanReview/getBookPlanReviewedIdList", R"({"bookId":101,"studyDay":2,"bookType":1})"},
        {"review kind", [](PlanRepository &r) { r.getReviewType({.studyDay = 2}); }, "POST",
         "userDailyLearn/getReviewType", R"({"studyDay":2})"},
        {"study time", [](PlanRepository &r) { r.addBookPlanStudyTime({.bookId = 101, .bookType = 1, .studyTime = 60}); },
         "POST", "userBookPlanUnit/addBookPlanStudyTime", R"({"bookId":101,"bookType":1,"studyTime":60})"},
        {"choose", [study](PlanRepository &r) { r.addChoice(study); }, "POST", "userBookPlanUnit/addChoice", book},
        {"history", [history](PlanRepository &r) { r.loadUserHistorySelfBook(history); }, "POST",
         "userSelfBookV2/loadUserHistorySelfBook", R"({"pageNo":2,"pageSize":10})"},
        {"history counts", [history](PlanRepository &r) { r.loadUserHistorySelfBookProgress(history); }, "POST",
         "userSelfBookV2/loadUserHistorySelfBookProgress", R"({"pageNo":2,"pageSize":10})"},
        {"remove", [](PlanRepository &r) { r.delUserHistorySelfBookRecord(kPlanBook); }, "POST",
         "userSelfBookV2/delUserHistorySelfBookRecord", book},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        // Declared after the client it uses, so it is destroyed before it.
        PlanRepository repository(api.client);
        c.call(repository);
        // A null body in the row means that the request must carry none, as for the GET of the
        // catalogue.
        wordbook::test_support::expectOneRequest(api, c.method, c.path, c.body);
    }
}

// Follows replies through the envelope check and the bean reading. Two failures are kept apart:
// ResponseError for a refused call or missing data, and JsonTypeError for data of the wrong kind.
TEST(PlanRepositoryTest, RepliesAsTheCallerSeesThem)
{
    test::ScriptedClient api;
    PlanRepository repository(api.client);
    // Sets the reply for the next call, replacing whatever was queued. The data argument has two
    // kinds of nothing: a discarded value leaves the data key out of the envelope, while nullptr
    // writes it as null.
    const auto answer = [&api](Json data, int code = 200, const char *msg = "ok") {
        Json envelope{{"code", code}, {"msg", msg}};
        if (!data.is_discarded())
            envelope["data"] = std::move(data);
        api.api->replies = {envelope};
    };
    const PlanCalendarStudyParams day{.studyDay = 2};

    // The review kind arrives as a bare number in data, not inside an object, and 2.0 is accepted
    // as 2 just like the whole number.
    answer(2);
    EXPECT_EQ(await(repository.getReviewType(day)).data, 2);
    answer(2.0);
    EXPECT_EQ(await(repository.getReviewType(day)).data, 2);
    // Null data has no number to return, so it fails as a response error and is not turned into 0.
    answer(nullptr);
    EXPECT_THROW(await(repository.getReviewType(day)), core::ResponseError);
    // Text is not converted even when it looks like a number; here data is present, so the failure
    // is one of kind.
    answer("2");
    EXPECT_THROW(await(repository.getReviewType(day)), platform::JsonTypeError);

    // The writes need no data.
    for (const int code : {0, 200}) {
        // Both codes count as success, and the caller gets the code as it was sent instead of one
        // common value.
        answer(Json(Json::value_t::discarded), code);
        EXPECT_EQ(await(repository.resetBookPlanInfo(kPlanBook)).code, code);
    }
    // A try block is used because the text of the caught error is checked too. ADD_FAILURE covers
    // the case where nothing is thrown, and an error of another type leaves the test and fails it.
    answer(Json(Json::value_t::discarded), 500, "计划不存在");
    try {
        await(repository.resetBookPlanInfo(kPlanBook));
        ADD_FAILURE() << "code 500 succeeded";
    } catch (const core::ResponseError &error) {
        // The server's own msg reaches the user unchanged.
        EXPECT_EQ(core::userFacingErrorMessage(error), QStringLiteral("计划不存在"));
    }
    answer(Json(Json::value_t::discarded), 500, "");
    try {
        await(repository.resetBookPlanInfo(kPlanBook));
        ADD_FAILURE() << "code 500 succeeded";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(core::userFacingErrorMessage(error), QStringLiteral("加载失败"));
    }

    // No current plan book; missing data fails even with code 200.
    answer(Json::object());
    // An empty object is valid data whose fields are all absent, unlike the null data in the next
    // step, which fails.
    EXPECT_FALSE(await(repository.getBookPlanStageDataList()).data.textbookEnglish);
    answer(nullptr);
    EXPECT_THROW(await(repository.selectBookSettingInfo(kPlanBook)), core::ResponseError);

    // A wrong kind deep inside fails the whole reply and names its place.
    answer(Json{{"dataBeans", Json::array({Json{{"wordName", "egg"}}, Json{{"wordName", 3}}})}});
    // The first word reads well and the second has a number as its name, so the place counts from
    // zero: dataBeans[1].wordName. The good first word must not be returned alone.
    try {
        await(repository.getPlanReviewList({.bookId = 101, .studyDay = 2, .pageSize = 15, .bookType = 1, .lastDataId = 0}));
        ADD_FAILURE() << "a number as a word was read";
    } catch (const platform::JsonTypeError &error) {
        // Searches for the place inside the message, so the words around it may change without
        // breaking the test.
        EXPECT_NE(std::string(error.what()).find("dataBeans[1].wordName"), std::string::npos) << error.what();
    }
    // Built without the helper, so this envelope has no msg. The wrong value is a text in
    // canClick, which is a flag.
    api.api->replies = {Json{{"code", 200}, {"data", Json{{"list", Json::array({Json{{"canClick", "yes"}}})}}}}};
    EXPECT_THROW(await(repository.bookPlanStudyIndex({.bookId = 101, .bookType = 1})), platform::JsonTypeError);
}

} // namespace
} // namespace movra::features::plan
