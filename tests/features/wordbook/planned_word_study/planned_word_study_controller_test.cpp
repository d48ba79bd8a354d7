// The planned word study controller over the plan word endpoints: paging
// by page number with repeats left out and the counts kept, the marks
// with their busy guard, the start word of word learning and fast
// learning, and the refresh after learning (a failed flush, a disposal).

#include "features/wordbook/planned_word_study/planned_word_study_controller.h"

#include "features/plan/data/repositories/plan_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/config/all_config_bean.h"
#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"
#include "tests/features/wordbook/plan_word_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::planned_word_study {
namespace {

using platform::Json;
using State = platform::AsyncValue<PlannedWordStudyState>;

// Runs the controller against real repositories over one HttpClient, whose interceptor answers
// instead of a server, so tests can check the request bodies as well as the state. Every provider
// read uses the same params, so open(), state() and controller() reach the same instance.
class PlannedWordStudyControllerTest : public ::testing::Test
{
protected:
    PlannedWordStudyControllerTest()
    {
        // Pending toasts are shared between tests, and one test counts them exactly, so they are
        // cleared both before and after each test.
        core::AppToast::resetForTests();
        client->addInterceptor(api);
        params.bookId = 7;
        params.bookType = 2;
        switches.showWordWriting = QStringLiteral("1");
    }
    ~PlannedWordStudyControllerTest() override
    {
        // The subscription goes before the container it listens to. Both steps are harmless when a
        // test has already dropped them itself.
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    // Runs first as a member initializer, before the constructor body. The switches are captured
    // through this and copied only when the config provider runs, so values set in the body still
    // count.
    std::unique_ptr<platform::Container> makeContainer()
    {
        const QString account = QStringLiteral("a");
        return std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          plan::planRepositoryProvider.overrideWithValue(std::make_shared<plan::PlanRepository>(client)),
                          learningProgressServiceProvider.overrideWithValue(std::make_shared<LearningProgressService>(
                              repository, account, [account] { return std::optional<QString>(account); })),
                          core::allConfigControllerProvider.overrideWith(
                              [this](platform::Ref &) -> QCoro::Task<core::AllConfigBean> { co_return switches; })}});
    }
    // Gives the controller a fresh state but keeps the same api, whose recorded requests go on
    // growing. Callers therefore check the last body, not the number of requests.
    void restart()
    {
        subscription = {};
        container = makeContainer();
    }
    PlannedWordStudyController &open()
    {
        // Listening starts the first load, and the member keeps the subscription after open()
        // returns. The wait ends as soon as loading does, whatever the outcome.
        subscription = container->listen(plannedWordStudyControllerProvider(params), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    PlannedWordStudyController &controller()
    {
        return container->read(plannedWordStudyControllerProvider(params).notifier());
    }
    State state() { return container->read(plannedWordStudyControllerProvider(params)); }
    PlannedWordStudyState value() { return state().value(); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> found;
        for (const auto &word : value().wordList)
            found.push_back(word.wordsBasicId.value_or(-1));
        return found;
    }

    router::PlanBookParams params;
    std::shared_ptr<test::PlanWordApi> api = std::make_shared<test::PlanWordApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    core::AllConfigBean switches;
    // Must stay below client, repository and switches: members are initialized in declaration
    // order, and makeContainer() uses them.
    std::unique_ptr<platform::Container> container = makeContainer();
    platform::Subscription<State> subscription;
};

TEST_F(PlannedWordStudyControllerTest, PagesByNumberWithoutRepeatsKeepingAbsentCounts)
{
    struct Case
    {
        const char *name;
        int count;
        bool repeat;
        Json todayAllNum;
        std::size_t afterSecond;
        bool moreAfterSecond;
        qint64 allAfter;
    };
    // A page holds 15 words. With 16, page 2 brings 501 again plus 516: two words sent, one added,
    // 16 in all. With 30, page 2 is full, so more is still expected although nothing is left. A
    // null count is left out of the answer, and 0 is expected in the state.
    const std::vector<Case> cases{
        {"15 then none", 15, false, 20, 15, false, 20},
        {"16, the second page repeating one", 16, true, 20, 16, false, 20},
        {"30, the count left out", 30, false, nullptr, 30, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The answers must be set before open(), which already loads page 1 and the studied ids.
        api->setPlanned(c.count);
        api->repeatFirstOnLaterPages = c.repeat;
        api->todayAllNum = c.todayAllNum;
        api->studied = {501};
        open();
        // The body is compared as text, so field order matters too. lastDataId stays null on both
        // pages because only pageNo moves the list on.
        EXPECT_EQ(api->lastBody("userBookPlanListByPage"),
                  R"({"bookId":7,"bookType":2,"pageSize":15,"pageNo":1,"lastDataId":null})");
        EXPECT_EQ(api->lastBody("userBookPlanStudyIdList"), R"({"bookId":7,"bookType":2})");
        EXPECT_EQ(value().todayStudyIdList, (std::set<qint64>{501}));
        EXPECT_TRUE(value().canLoadMore);
        test::await(controller().loadMore());
        EXPECT_EQ(api->lastBody("userBookPlanListByPage"),
                  R"({"bookId":7,"bookType":2,"pageSize":15,"pageNo":2,"lastDataId":null})");
        EXPECT_EQ(value().wordList.size(), c.afterSecond);
        EXPECT_EQ(value().canLoadMore, c.moreAfterSecond);
        EXPECT_EQ(value().todayAllNum, c.allAfter);
        // pageNo names the page to ask for next: 3 after pages 1 and 2, even when page 2 was
        // empty.
        EXPECT_EQ(value().pageNo, 3);
    }
}

TEST_F(PlannedWordStudyControllerTest, AnAbsentMarkIsSetAndASecondTapWaits)
{
    // Null leaves the mark out of word 501 altogether; the first tap must treat that as unmarked
    // and add it, not cancel it.
    api->planned = {test::PlanWordApi::word(501, nullptr, nullptr), test::PlanWordApi::word(502)};
    open();
    api->hold.insert("addCollectWord");
    auto collecting = controller().toggleCollect(501);
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("addCollectWord") == 1; }));
    // The mark changes before the answer arrives.
    EXPECT_EQ(value().wordList[0].collectStatus, 1);
    // The collect guard covers the whole list: a tap on another word sends nothing while one is
    // held. Marking as mastered is not blocked by it.
    test::await(controller().toggleCollect(502));
    test::await(controller().toggleMaster(501));
    api->release("addCollectWord");
    test::await(std::move(collecting));
    EXPECT_EQ(api->to("addCollectWord").size(), 1u);
    EXPECT_EQ(api->lastBody("addCollectWord"), R"({"wordsBasicId":501})");
    EXPECT_EQ(api->lastBody("masterWordBasic"), R"({"wordsBasicId":501})");
    EXPECT_EQ(value().wordList[0].masterStatus, 1);
    // A refusal puts the mark back and tells the pupil.
    api->refuse.insert("cancelCollectWord");
    // The mark is now 1, so this tap cancels. The refusal restores 1, and the toast shows its own
    // text rather than the server's message.
    test::await(controller().toggleCollect(501));
    EXPECT_EQ(value().wordList[0].collectStatus, 1);
    ASSERT_EQ(core::AppToast::pending().size(), 1u);
    EXPECT_EQ(core::AppToast::pending().front().message, QStringLiteral("取消收藏异常"));
}

TEST_F(PlannedWordStudyControllerTest, LearningStartsAtTheSelectedOrFirstWord)
{
    api->setPlanned(4);
    open();
    // An id outside the list gives no prefill.
    EXPECT_FALSE(controller().buildStartStudyPrefill(999));
    // The ids run from 501 to 504, so no selection means index 0 and word 501, while selecting 503
    // means index 2.
    for (const auto &[selected, index] : std::vector<std::pair<std::optional<qint64>, int>>{{std::nullopt, 0}, {503, 2}}) {
        if (selected)
            controller().selectWord(*selected);
        const auto args = controller().buildStartStudyArgs();
        ASSERT_TRUE(args);
        EXPECT_EQ(*args, (PlannedWordStudyStartStudyArgs{7, 2, 501 + index}));
        const auto fast = controller().buildFastLearningParams();
        ASSERT_TRUE(fast);
        EXPECT_EQ(fast->selectType, router::FastSelectType::plan);
        EXPECT_EQ(fast->initWordsBasicId, 501 + index);
        EXPECT_EQ(fast->index, index);
        EXPECT_TRUE(controller().buildStartStudyPrefill(args->wordsBasicId));
    }
    // A new cover mode clears the selection.
    controller().sectionChange(2);
    EXPECT_EQ(controller().buildStartStudyArgs()->wordsBasicId, 501);
}

TEST_F(PlannedWordStudyControllerTest, AnEmptyPlanStartsNothing)
{
    open();
    EXPECT_TRUE(value().showWordWriting);
    EXPECT_TRUE(value().wordList.empty());
    EXPECT_FALSE(value().canLoadMore);
    EXPECT_FALSE(controller().buildStartStudyArgs());
    EXPECT_FALSE(controller().buildFastLearningParams());
}

TEST_F(PlannedWordStudyControllerTest, TheStudiedIdsReloadAfterLearningEvenWhenTheFlushFails)
{
    api->setPlanned(3);
    open();
    container->read(learningProgressServiceProvider)->recordPlanLearned(502, 7, 2);
    // Refused every time, so a repeated attempt to send the recorded word would fail too.
    api->refuseAlways.insert("addBookPlanIdList");
    api->studied = {501, 502};
    test::await(controller().refreshAfterLearning());
    EXPECT_EQ(value().todayStudyIdList, (std::set<qint64>{501, 502}));
    EXPECT_EQ(value().wordList.size(), 3u);
    EXPECT_FALSE(controller().isRefreshing());
}

TEST_F(PlannedWordStudyControllerTest, ADisposalDuringTheRefreshTouchesNothing)
{
    api->setPlanned(3);
    open();
    // Set after open(), so the first load passes and only the refresh is held.
    api->hold.insert("userBookPlanStudyIdList");
    auto refreshing = controller().refreshAfterLearning();
    ASSERT_TRUE(test::runUntil([&] { return api->heldCount("userBookPlanStudyIdList") == 1; }));
    // A second visibility notice meanwhile reloads nothing more.
    test::await(controller().refreshAfterLearning());
    // One request came from open() and one from the held refresh; the second call added none.
    EXPECT_EQ(api->to("userBookPlanStudyIdList").size(), 2u);
    // The refresh is still suspended here. Releasing it afterwards resumes it with its container
    // gone, and it must still run to its end.
    subscription = {};
    container.reset();
    api->release("userBookPlanStudyIdList");
    test::await(std::move(refreshing));
}

} // namespace
} // namespace movra::features::wordbook::planned_word_study
