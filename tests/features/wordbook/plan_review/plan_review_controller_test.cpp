// The plan review controller over the plan word endpoints: the first load
// and its refusals, paging by the cursor with repeats left out, day
// switches (the same tab, a refused one, overlapping ones), the marks with
// their busy guard and restore, and what the deep and fast review open.

#include "features/wordbook/plan_review/plan_review_controller.h"

#include "features/plan/data/repositories/plan_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/config/all_config_bean.h"
#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"
#include "tests/features/wordbook/plan_word_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::plan_review {
namespace {

using platform::Json;
using State = platform::AsyncValue<PlanReviewState>;

// Runs the controller over the real repositories, with an interceptor on their HTTP client that
// plays the server. A test fills the interceptor's tables of days, words and reviewed ids, calls
// open() to wait for the first load, acts on the controller, and then compares the state and the
// recorded request bodies. Holding an endpoint keeps a request waiting until it is released, which
// is how overlapping calls are arranged. The provider is keyed by params, so the helpers all reach
// the same controller, and restart() gives a table's next case a new container over the same
// interceptor.
class PlanReviewControllerTest : public ::testing::Test
{
protected:
    PlanReviewControllerTest()
    {
        core::AppToast::resetForTests();
        // The container was already built by its member initialiser, but its repositories share
        // this client, so the interceptor still applies to their requests.
        client->addInterceptor(api);
        params.bookId = 7;
        params.bookType = 2;
    }
    ~PlanReviewControllerTest() override
    {
        // The listener goes before the container it belongs to, and the toasts are cleared last so
        // that nothing raised on the way down reaches the next test.
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    void watch()
    {
        subscription = container->listen(planReviewControllerProvider(params), [](const State &) {});
    }
    // Waits for the load to end either way, so a failed first load also returns and the test has
    // to look at hasError(). EXPECT is used because ASSERT cannot be used in a function that
    // returns a value.
    PlanReviewController &open()
    {
        watch();
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    PlanReviewController &controller() { return container->read(planReviewControllerProvider(params).notifier()); }
    State state() { return container->read(planReviewControllerProvider(params)); }
    PlanReviewState value() { return state().value(); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> found;
        for (const auto &word : value().wordList)
            found.push_back(word.wordsBasicId.value_or(-1));
        return found;
    }
    // An empty result has two meanings: the word carries no mark, or it is not in the list.
    std::optional<qint64> collectOf(qint64 id)
    {
        for (const auto &word : value().wordList) {
            if (word.wordsBasicId == id)
                return word.collectStatus;
        }
        return std::nullopt;
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }
    // Turns the outcome of a task into text: the exception's message when it fails, and an empty
    // string when it succeeds.
    std::string failureOf(QCoro::Task<void> task)
    {
        try {
            test::await(std::move(task));
        } catch (const std::exception &error) {
            return error.what();
        }
        return {};
    }

    router::PlanBookParams params;
    std::shared_ptr<test::PlanWordApi> api = std::make_shared<test::PlanWordApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    // Returned by the overridden configuration provider when it is built, so the controller gets
    // its switches without a request.
    core::AllConfigBean switches;
    std::unique_ptr<platform::Container> makeContainer()
    {
        return std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(std::make_shared<WordBookRepository>(client)),
                          plan::planRepositoryProvider.overrideWithValue(std::make_shared<plan::PlanRepository>(client)),
                          core::allConfigControllerProvider.overrideWith(
                              [this](platform::Ref &) -> QCoro::Task<core::AllConfigBean> { co_return switches; })}});
    }
    // A new scope for the next case of a table.
    void restart()
    {
        // Only the container is new. The interceptor keeps its tables, refusals and request log,
        // so a case must reset whatever it depends on.
        subscription = {};
        container = makeContainer();
    }

    // Built through makeContainer() during member initialisation, so it has to stay below the
    // client and the switches that function uses.
    std::unique_ptr<platform::Container> container = makeContainer();
    platform::Subscription<State> subscription;
};

// A refused day list and an empty one end with the same message, while a day that lacks its
// studyDay has a message of its own. In all three the provider ends in an error instead of an
// empty review.
TEST_F(PlanReviewControllerTest, FirstLoadAsksTheFirstDayAndFailsWithoutAUsableDay)
{
    struct Case
    {
        const char *name;
        Json days;
        bool refuseDays;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"no days", Json::array(), false, "计划复习日期尚未加载"},
        {"the days refused", Json::array({{{"showDay", "d1"}, {"studyDay", 1}}}), true, "计划复习日期尚未加载"},
        {"a day without studyDay", Json::array({{{"showDay", "d1"}}}), false, "计划复习日期无效"},
        {"a day", Json::array({{{"showDay", "d1"}, {"studyDay", 1}}}), false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The log is shared between cases, so without clearing it lastBody() could return a
        // request from an earlier one.
        api->requests.clear();
        api->days = c.days;
        api->dayWords[1] = {test::PlanWordApi::word(101)};
        api->reviewed[1] = {101};
        if (c.refuseDays)
            api->refuseAlways.insert("getPlanReviewDateList");
        else
            api->refuseAlways.clear();
        open();
        if (!c.failure.empty()) {
            ASSERT_TRUE(state().hasError());
            try {
                std::rethrow_exception(state().error());
            } catch (const std::exception &error) {
                EXPECT_EQ(std::string(error.what()), c.failure);
            }
            // A failed load has no value, so the checks below apply to the successful case alone.
            continue;
        }
        EXPECT_EQ(api->lastBody("getPlanReviewDateList"), R"({"bookId":7,"bookType":2})");
        // A lastDataId of 0 asks for the start of the day.
        EXPECT_EQ(api->lastBody("getPlanReviewList"),
                  R"({"bookId":7,"studyDay":1,"pageSize":15,"bookType":2,"lastDataId":0})");
        EXPECT_EQ(api->lastBody("getBookPlanReviewedIdList"), R"({"bookId":7,"studyDay":1,"bookType":2})");
        EXPECT_EQ(value().reviewedIdList, (std::set<qint64>{101}));
        EXPECT_EQ(value().showCurrentIndex, 1);
    }
}

// A page holds 15 words, and a full page is taken as a sign of more. With 15 words the second page
// is empty and paging ends; with 31 it is full again, giving 30 and more to come. With 16 the
// second page also repeats an earlier word, which must be left out so that 16 remain and not 17.
TEST_F(PlanReviewControllerTest, PagesByTheCursorUntilAShortPageWithoutRepeats)
{
    struct Case
    {
        const char *name;
        int count;
        bool repeat;
        std::size_t afterSecond;
        bool moreAfterSecond;
    };
    for (const Case &c : {Case{"15 then none", 15, false, 15, false}, Case{"16, the second page repeating one", 16, true, 16, false},
                          Case{"31", 31, false, 30, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        api->setDays({{1, c.count}});
        api->repeatFirstOnLaterPages = c.repeat;
        open();
        EXPECT_EQ(value().wordList.size(), 15u);
        EXPECT_TRUE(value().canLoadMore);
        test::await(controller().loadMore());
        // The cursor is 15 although word ids start at 101, so it cannot be the last word's id; it
        // comes from a separate value in the reply.
        EXPECT_EQ(api->lastBody("getPlanReviewList"),
                  R"({"bookId":7,"studyDay":1,"pageSize":15,"bookType":2,"lastDataId":15})");
        EXPECT_EQ(value().wordList.size(), c.afterSecond);
        EXPECT_EQ(value().canLoadMore, c.moreAfterSecond);
        const auto listed = ids();
        // A set drops duplicates, so equal sizes mean that no word is listed twice.
        EXPECT_EQ(std::set<qint64>(listed.begin(), listed.end()).size(), listed.size());
        EXPECT_EQ(listed.front(), 101);
    }
}

TEST_F(PlanReviewControllerTest, ADayChangeClearsTheSelectionAndStartsTheDayAnew)
{
    // Sixteen words make a second page possible, so the cursor has moved on before the day
    // changes.
    api->setDays({{1, 16}, {2, 3}});
    api->reviewed[2] = {201};
    open();
    test::await(controller().loadMore());
    controller().selectWord(102);
    ASSERT_TRUE(controller().selection().selectedId());
    const auto before = api->requests.size();
    // Tab 0 is the one already shown, so no request may go out and the selection is left alone.
    test::await(controller().tabsChange(0));
    EXPECT_EQ(api->requests.size(), before);
    test::await(controller().tabsChange(1));
    EXPECT_FALSE(controller().selection().selectedId());
    // The cursor is back at 0. Carrying over day 1's value would skip words at the start of day 2.
    EXPECT_EQ(api->lastBody("getPlanReviewList"),
              R"({"bookId":7,"studyDay":2,"pageSize":15,"bookType":2,"lastDataId":0})");
    EXPECT_EQ(ids(), (std::vector<qint64>{201, 202, 203}));
    EXPECT_EQ(value().tabCurrentIndex, 1);
    EXPECT_EQ(value().reviewedIdList, (std::set<qint64>{201}));
    EXPECT_FALSE(value().loadingMore);
}

TEST_F(PlanReviewControllerTest, ARefusedDayChangeShowsTheDayBeforeAgain)
{
    api->setDays({{1, 31}, {2, 3}});
    api->reviewed[1] = {101, 102};
    open();
    test::await(controller().loadMore());
    // The whole state is compared afterwards, so words, reviewed marks, tab and paging flags must
    // all return as they were.
    const PlanReviewState shown = value();
    // This refusal is used up by one request, so the loadMore() further down succeeds on the same
    // endpoint.
    api->refuse.insert("getPlanReviewList");
    // The failure is passed to the caller as well as undone in the state.
    EXPECT_FALSE(failureOf(controller().tabsChange(1)).empty());
    EXPECT_EQ(value(), shown);
    // The next page is the day shown's, from its own cursor.
    test::await(controller().loadMore());
    // The cursor is day 1's 30, so the refused change to day 2 has not reset it.
    EXPECT_EQ(api->lastBody("getPlanReviewList"),
              R"({"bookId":7,"studyDay":1,"pageSize":15,"bookType":2,"lastDataId":30})");
    EXPECT_EQ(value().wordList.size(), 31u);
}

TEST_F(PlanReviewControllerTest, OnlyTheLatestDayChangeOrPageApplies)
{
    api->setDays({{1, 16}, {2, 3}, {3, 2}});
    open();
    // A page of day 1 held while the pupil goes to day 2: the page is dropped.
    api->hold.insert("getPlanReviewList");
    auto paging = controller().loadMore();
    // The page request must have reached the server before the day changes. The hold catches that
    // one request, and the list request of the day change after it goes through.
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("getPlanReviewList") == 1; }));
    test::await(controller().tabsChange(1));
    api->release("getPlanReviewList");
    test::await(std::move(paging));
    EXPECT_EQ(value().tabCurrentIndex, 1);
    EXPECT_EQ(ids(), (std::vector<qint64>{201, 202, 203}));
    // Two day changes: the earlier answer, arriving last, is dropped.
    api->hold.insert("getPlanReviewList");
    auto first = controller().tabsChange(0);
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("getPlanReviewList") == 1; }));
    // Day 3 is asked for and shown while the answer for day 1 is still held. When that is released
    // it belongs to an outdated change and must not replace words 301 and 302.
    test::await(controller().tabsChange(2));
    api->release("getPlanReviewList");
    test::await(std::move(first));
    EXPECT_EQ(value().tabCurrentIndex, 2);
    EXPECT_EQ(ids(), (std::vector<qint64>{301, 302}));
}

// The page's answer has to be added to the state as it is on arrival. Building on a copy taken
// when the request was sent would undo the mark and the section change made in between.
TEST_F(PlanReviewControllerTest, AMarkChangedDuringALoadStaysWhenTheAnswerComes)
{
    api->setDays({{1, 20}});
    open();
    controller().sectionChange(2);
    api->hold.insert("getPlanReviewList");
    auto paging = controller().loadMore();
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("getPlanReviewList") == 1; }));
    test::await(controller().toggleCollect(101));
    api->release("getPlanReviewList");
    test::await(std::move(paging));
    EXPECT_EQ(value().wordList.size(), 20u);
    EXPECT_EQ(collectOf(101), 1);
    EXPECT_EQ(value().showCurrentIndex, 2);
}

// The new mark is shown before the server has answered, and a refusal puts the old one back with a
// toast. The request is held so that the state in between can be checked.
TEST_F(PlanReviewControllerTest, MarksShowAtOnceAndComeBackWhenRefused)
{
    struct Case
    {
        const char *name;
        Json collect;
        bool refused;
        // The endpoint that the current mark leads to: a collected word is cancelled, and one with
        // 0 or no mark is added.
        const char *path;
        std::optional<qint64> shownAfter;
        QStringList toasts;
    };
    const std::vector<Case> cases{
        {"collected, refused", 1, true, "cancelCollectWord", 1, {QStringLiteral("取消收藏异常")}},
        {"uncollected", 0, false, "addCollectWord", 1, {}},
        {"no mark counts as uncollected", nullptr, false, "addCollectWord", 1, {}},
        {"uncollected, refused", 0, true, "addCollectWord", 0, {QStringLiteral("添加收藏异常")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        core::AppToast::resetForTests();
        // Declares day 1 with no generated words, so that the next line can supply a single word
        // with the mark of this case.
        api->setDays({{1, 0}});
        api->dayWords[1] = {test::PlanWordApi::word(101, c.collect)};
        api->requests.clear();
        // Refusing and holding are set together: the request first waits, and the refusal arrives
        // on release.
        if (c.refused)
            api->refuse.insert(c.path);
        api->hold.insert(c.path);
        open();
        auto toggling = controller().toggleCollect(101);
        ASSERT_TRUE(test::runUntil([&] { return api->heldCount(c.path) == 1; }));
        // The flipped mark, seen while the request is still out: 1 shows as 0, and both 0 and a
        // missing mark show as 1.
        EXPECT_EQ(collectOf(101), c.collect == 1 ? 0 : 1);
        EXPECT_TRUE(value().collectLoading);
        api->release(c.path);
        test::await(std::move(toggling));
        EXPECT_EQ(api->lastBody(c.path), R"({"wordsBasicId":101})");
        EXPECT_EQ(collectOf(101), c.shownAfter);
        EXPECT_FALSE(value().collectLoading);
        EXPECT_EQ(toasts(), c.toasts);
    }
}

// While one collect request is out, a second is dropped even for another word. The guard is kept
// per kind, so marking word 102 as mastered still goes through.
TEST_F(PlanReviewControllerTest, OneMarkRequestOfAKindAtATime)
{
    api->setDays({{1, 2}});
    open();
    api->hold.insert("addCollectWord");
    auto collecting = controller().toggleCollect(101);
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("addCollectWord") == 1; }));
    test::await(controller().toggleCollect(102));
    test::await(controller().toggleMaster(102));
    EXPECT_EQ(api->to("addCollectWord").size(), 1u);
    EXPECT_EQ(api->to("masterWordBasic").size(), 1u);
    api->release("addCollectWord");
    // Awaited so that the held call finishes before the fixture takes its container apart.
    test::await(std::move(collecting));
}

// The review type decides what the deep review opens with. Type 1 passes on 1 and word id 0, while
// type 2 becomes 8 together with the selected word, or the first one, 101, when nothing is
// selected. The leading flag is true only in the case where both words are already reviewed.
TEST_F(PlanReviewControllerTest, DeepAndFastReviewStartFromTheSelectedOrFirstWord)
{
    struct Case
    {
        const char *name;
        int words;
        std::vector<qint64> reviewed;
        qint64 type;
        std::optional<qint64> selected;
        PlanReviewDeepReviewArgs deep;
        qint64 fastIndex;
    };
    const std::vector<Case> cases{
        {"all reviewed, type 1", 2, {101, 102}, 1, std::nullopt, {true, 7, 2, 1, 1, 0}, 0},
        {"one left, type 1", 2, {101}, 1, std::nullopt, {false, 7, 2, 1, 1, 0}, 0},
        {"type 2 without a selection", 3, {}, 2, std::nullopt, {false, 7, 2, 1, 8, 101}, 0},
        {"type 2 at the third word", 3, {}, 2, 103, {false, 7, 2, 1, 8, 103}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        api->setDays({{1, c.words}});
        api->reviewed[1] = c.reviewed;
        api->reviewType[1] = c.type;
        open();
        if (c.selected)
            controller().selectWord(*c.selected);
        EXPECT_EQ(test::await(controller().buildDeepReviewArgs()), c.deep);
        EXPECT_EQ(api->lastBody("getReviewType"), R"({"studyDay":1})");
        const auto fast = controller().buildFastReviewArgs();
        ASSERT_TRUE(fast);
        EXPECT_EQ(fast->index, c.fastIndex);
        // Ids of day 1 count up from 101, so index 2 must come with word 103.
        EXPECT_EQ(fast->wordsBasicId, 101 + c.fastIndex);
        EXPECT_EQ(fast->reviewDay, 1);
        // Arguments of type 1 carry word id 0, which names no word, so the first word's id is used
        // for the prefill instead.
        const auto prefill = controller().buildDeepReviewPrefill(c.deep.type == 1 ? 101 : c.deep.wordsBasicId);
        ASSERT_TRUE(prefill);
    }
}

TEST_F(PlanReviewControllerTest, WithoutWordsNothingOpensAndAnEmptyDayIsNeverAllReviewed)
{
    api->setDays({{1, 0}});
    api->reviewType[1] = 1;
    open();
    EXPECT_FALSE(test::await(controller().buildDeepReviewArgs()));
    EXPECT_FALSE(controller().buildFastReviewArgs());
    // The empty list is noticed before the review type is asked for, so the type set above is
    // never requested.
    EXPECT_TRUE(api->to("getReviewType").empty());
    PlanReviewState empty;
    empty.wordList = {plan::PlanReviewWordBean{}};
    empty.wordsTotal = 0;
    // Word 5 is not in the list, so the index falls back to 0; a total of 0 must not disturb that.
    EXPECT_EQ(PlanReviewNavigation::selectedWordIndex(empty, 5), 0);
}

// The reviewed ids are fetched by themselves, without reloading the words, and the answer is
// applied only if its day is still the one shown.
TEST_F(PlanReviewControllerTest, TheReviewedMarksReloadForTheShownDayOnly)
{
    api->setDays({{1, 2}, {2, 2}});
    open();
    api->reviewed[1] = {101, 102};
    test::await(controller().refreshReviewedIds());
    EXPECT_EQ(value().reviewedIdList, (std::set<qint64>{101, 102}));
    // An answer for a day no longer shown is dropped.
    api->hold.insert("getBookPlanReviewedIdList");
    auto refreshing = controller().refreshReviewedIds();
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("getBookPlanReviewedIdList") == 1; }));
    // The day change fetches its own reviewed ids while day 1's answer is held. Day 2 has none, so
    // an empty set at the end shows that 101 and 102 were dropped.
    test::await(controller().tabsChange(1));
    api->release("getBookPlanReviewedIdList");
    test::await(std::move(refreshing));
    EXPECT_EQ(value().tabCurrentIndex, 1);
    EXPECT_TRUE(value().reviewedIdList.empty());
}

} // namespace
} // namespace movra::features::wordbook::plan_review
