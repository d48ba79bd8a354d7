// The learning record controller over a held repository: the first tab and
// its pages of 15, the merge by id, the word type per tab, tab replies out of
// order, the page shown again, the optimistic toggles (kept by a page that
// arrives after them), and the records that open word learning and fast
// learning.

#include "features/wordbook/learn_record/learn_record_controller.h"

#include "core/toast/app_toast.h"
#include "tests/features/wordbook/held_list_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::learn_record {
namespace {

using platform::Json;
using State = platform::AsyncValue<LearnRecordState>;
// Both paths act as keys of the held repository: scripts picks the reply, held keeps a call
// pending, and to() finds the calls made.
const std::string kTabs = "bookStudy/getTopTabList";
const std::string kWords = "bookStudy/getBookStudyWordsListByPage";

// Ids run from first to first + count - 1, so words(13, 116) gives 116 to 128. collectStatus is
// set to 0 and masterStatus is left out.
Json words(int count, int first = 1)
{
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"wordsBasicId", i}, {"wordName", "w" + std::to_string(i)}, {"collectStatus", 0}});
    return list;
}

// A null entry stands for a tab whose reply has no type key, which differs from a tab of type 0.
Json tabs(std::initializer_list<Json> types)
{
    Json list = Json::array();
    int n = 0;
    for (const Json &type : types) {
        Json tab{{"title", "tab" + std::to_string(n++)}};
        if (!type.is_null())
            tab["type"] = type;
        list.push_back(tab);
    }
    return Json{{"tabList", list}};
}

// Turns the item list of toQuery() into the keyed form that fromQuery() takes, so that a round
// trip can be checked.
platform::QueryParameters queryOf(const platform::QueryItems &items)
{
    platform::QueryParameters query;
    for (const auto &[key, value] : items)
        query.insert(key, value);
    return query;
}

// A word without an id counts as 0 here, so it still takes its place in a comparison instead of
// vanishing.
std::vector<qint64> idsOf(const LearnRecordState &state)
{
    std::vector<qint64> ids;
    for (const auto &word : state.wordList)
        ids.push_back(word.wordsBasicId.value_or(0));
    return ids;
}

// Tests adjust params or the scripts, call open() to run the first load, and then drive the
// returned controller while reading value(). The repository outlives a restart, so its call list
// covers the whole test.
class LearnRecordControllerTest : public ::testing::Test
{
protected:
    LearnRecordControllerTest()
    {
        // Pending toasts are static state shared between tests, so they are cleared before and
        // after.
        core::AppToast::resetForTests();
        params.bookId = 101;
        params.title = QStringLiteral("七年级");
        params.tabIndex = -1;
        repository->scripts[kTabs] = [](const Json &) { return tabs({1, 4, 7, nullptr}); };
        // The ids tell which tab a list was loaded for: type 1 gives 101 to 115, type 4 gives 401
        // to 415, and type 0 gives 1 to 15. Fifteen words make a full page, so more can be loaded.
        repository->scripts[kWords] = [](const Json &body) {
            const int first = static_cast<int>(body["wordsType"].get<qint64>()) * 100 + 1;
            return Json{{"bookCourseWordsListDtoList", words(15, first)}, {"wordsTotal", 40}};
        };
    }
    // The subscription is released before the container it came from.
    ~LearnRecordControllerTest() override
    {
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    // Listening starts the first load and keeps the provider in use; the wait then runs until that
    // load has settled. The returned reference belongs to the current container, so it must not be
    // used after restart().
    LearnRecordController &open()
    {
        subscription = container->listen(learnRecordControllerProvider(params), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    LearnRecordController &controller() { return container->read(learnRecordControllerProvider(params).notifier()); }
    State state() { return container->read(learnRecordControllerProvider(params)); }
    LearnRecordState value() { return state().value(); }
    // The new container starts without controller state but gets the same repository, so scripts
    // and recorded calls carry over.
    void restart()
    {
        subscription = {};
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // Must stay declared above container, whose initializer already passes it to the override;
    // members are initialized in declaration order.
    std::shared_ptr<fake::HeldListRepository> repository = std::make_shared<fake::HeldListRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
    // state() and controller() build the provider from the current value, so a test changes params
    // before open(), not after it.
    router::LearnRecordParams params;
};

// Indexes -1 and 5 lie outside the four tabs and open tab 0, while the state still reports the
// index that was asked for. Type 7 and a missing type are both sent as wordsType 0.
TEST_F(LearnRecordControllerTest, TheOpeningTabAndItsWordType)
{
    struct Case
    {
        qint64 tabIndex;
        int opened;
        qint64 wordsType;
    };
    // Tabs of type 1, 4, 7 (unknown) and none.
    for (const Case c : {Case{-1, 0, 1}, Case{1, 1, 4}, Case{2, 2, 0}, Case{3, 3, 0}, Case{5, 0, 1}}) {
        SCOPED_TRACE(c.tabIndex);
        params.tabIndex = c.tabIndex;
        // Without a fresh container, state from the previous case could still be alive.
        restart();
        open();
        EXPECT_EQ(value().tabCurrentIndex, c.opened);
        EXPECT_EQ(value().tabIndex, c.tabIndex);
        // The last call is the word request, since the tabs must be known before its wordsType can
        // be chosen.
        EXPECT_EQ(repository->calls.back().body,
                  (Json{{"bookId", 101}, {"pageNo", 1}, {"pageSize", 15}, {"wordsType", c.wordsType}}));
    }
}

// Whether more can be loaded depends on how many words a reply brought, not on how many were new
// or on wordsTotal.
TEST_F(LearnRecordControllerTest, FifteenWordsAllowAnotherPageFourteenEndTheList)
{
    auto &record = open();
    EXPECT_TRUE(value().canLoadMore);
    EXPECT_EQ(value().pageNo, 2);
    // Page 2 repeats a word of page 1 and brings 13 new ones and one without id.
    repository->scripts[kWords] = [](const Json &) {
        // 13 new words, the repeated 101 and the word without id make 15 received, a full page.
        Json list = words(13, 116);
        list.push_back(words(1, 101)[0]);
        list.push_back({{"wordName", "no id"}});
        return Json{{"bookCourseWordsListDtoList", list}};
    };
    test::await(record.loadMore());
    EXPECT_EQ(repository->calls.back().body["pageNo"], 2);
    EXPECT_TRUE(value().canLoadMore); // 15 words came
    // 15 + 13 + 1 = 29: the repeated 101 is merged into its existing row, and the word without id
    // is appended.
    EXPECT_EQ(value().wordList.size(), 29u);
    EXPECT_EQ(value().wordList[0].collectStatus, 0); // the page-1 copy stays
    EXPECT_EQ(value().pageNo, 3);
    // This reply has no wordsTotal, so the earlier 40 gives way to 0 rather than being kept.
    EXPECT_EQ(value().wordsTotal, 0);
    repository->scripts[kWords] = [](const Json &) { return Json{{"bookCourseWordsListDtoList", words(14, 300)}}; };
    test::await(record.loadMore());
    EXPECT_FALSE(value().canLoadMore);
    // After the short page, loadMore() returns without a request, so the call count stays the
    // same.
    const auto before = repository->calls.size();
    test::await(record.loadMore());
    EXPECT_EQ(repository->calls.size(), before);
}

// The two calls treat failure differently: loadMore() swallows it and leaves pageNo at 2, so the
// next attempt asks for page 2 again, while refreshWords() passes it to the caller. Both keep the
// 15 loaded words and clear loadingMore.
TEST_F(LearnRecordControllerTest, AFailedLoadMoreIsSilentAndAsksTheSamePageAgain)
{
    auto &record = open();
    repository->scripts[kWords] = [](const Json &) -> Json { throw fake::refused(); };
    test::await(record.loadMore());
    EXPECT_FALSE(value().loadingMore);
    EXPECT_EQ(value().pageNo, 2);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_THROW(test::await(record.refreshWords()), core::ResponseError);
    EXPECT_EQ(value().wordList.size(), 15u);
    EXPECT_FALSE(value().loadingMore);
}

TEST_F(LearnRecordControllerTest, QuickTabChangesEndOnTheLastTabWhateverTheReplyOrder)
{
    auto &record = open();
    // Holding starts after open(), so the first page is already answered and just the three
    // switches wait.
    repository->held = {kWords};
    const std::size_t opened = repository->to(kWords).size();
    auto a = record.switchTab(1);
    auto b = record.switchTab(2);
    auto c = record.switchTab(3);
    const auto calls = repository->to(kWords);
    // Each switch sends its request without waiting for the one before it, so three are open at
    // the same time.
    ASSERT_EQ(calls.size(), opened + 3);
    const std::vector held(calls.begin() + static_cast<std::ptrdiff_t>(opened), calls.end());
    // The tab index moves at once, before any words arrive.
    EXPECT_EQ(value().tabCurrentIndex, 3);
    // The newest request is answered first. The older reply with ids 400 to 402 and the older
    // failure then come too late: neither may change the list, and the failure must not surface
    // when b is awaited.
    held[2].answer({{"bookCourseWordsListDtoList", words(2, 900)}});
    held[0].answer({{"bookCourseWordsListDtoList", words(3, 400)}});
    held[1].fail();
    test::await(std::move(c));
    test::await(std::move(a));
    test::await(std::move(b));
    EXPECT_EQ(value().tabCurrentIndex, 3);
    EXPECT_EQ(idsOf(value()), (std::vector<qint64>{900, 901}));
    EXPECT_FALSE(value().loadingMore);
}

TEST_F(LearnRecordControllerTest, ARefreshDuringAToggleKeepsItsFlag)
{
    auto &record = open();
    // The collect request alone is held, so the refresh below can finish while the toggle is still
    // open.
    repository->held = {"userCollectWordV2/addCollectWord"};
    auto collecting = record.toggleCollect(103);
    // The words are 101 to 115, so 103 sits at index 2.
    EXPECT_EQ(value().wordList[2].collectStatus, 1);
    test::await(record.refreshWords());
    // A refresh replaces the words but must not clear the flag of a toggle in flight; that toggle
    // clears it when its own reply comes.
    EXPECT_TRUE(value().collectLoading);
    repository->to("userCollectWordV2/addCollectWord")[0].answer(Json::object());
    test::await(std::move(collecting));
    EXPECT_FALSE(value().collectLoading);
}

// The arriving page has to be merged into the state as it is then, not into a copy taken when the
// request was sent; such a copy would undo both marks.
TEST_F(LearnRecordControllerTest, AStarTappedDuringALoadMoreStaysWhenItsPageArrives)
{
    auto &record = open();
    repository->held = {kWords};
    auto loadingMore = record.loadMore();
    test::await(record.toggleCollect(103));
    test::await(record.toggleMaster(104));
    repository->to(kWords).back().answer({{"bookCourseWordsListDtoList", words(15, 116)}});
    test::await(std::move(loadingMore));
    ASSERT_EQ(value().wordList.size(), 30u);
    EXPECT_EQ(value().wordList[2].collectStatus, 1);
    EXPECT_EQ(value().wordList[3].masterStatus, 1);
    // The new page follows the 15 old rows, so 116 is at index 15.
    EXPECT_EQ(value().wordList[15].wordsBasicId, 116);
    EXPECT_EQ(value().pageNo, 3);
    // Collected: the next tap cancels.
    test::await(record.toggleCollect(103));
    EXPECT_EQ(repository->calls.back().path, "userCollectWordV2/cancelCollectWord");
    EXPECT_EQ(value().wordList[2].collectStatus, 0);
}

// Each case taps a mark, checks the shown value while the request is held, then fails it and
// expects the old value back with one toast.
TEST_F(LearnRecordControllerTest, TogglesShowAtOnceAndRollBackWithTheirToast)
{
    auto &record = open();
    // Word 7 has neither mark and word 8 has both, so each kind of toggle is tried in both
    // directions.
    repository->scripts[kWords] = [](const Json &) {
        return Json{{"bookCourseWordsListDtoList",
                     {{{"wordsBasicId", 7}}, {{"wordsBasicId", 8}, {"collectStatus", 1}, {"masterStatus", 1}}}}};
    };
    test::await(record.refreshWords());
    const auto sent = repository->calls.size();
    struct Case
    {
        qint64 word;
        bool collect;
        const char *path;
        const char *toast;
        // The mark before the tap. An absent one must come back as absent, not as 0.
        std::optional<qint64> restored;
    };
    // An absent mark counts as unset: its tap sets it.
    const Case cases[] = {
        {7, true, "userCollectWordV2/addCollectWord", "添加收藏异常", std::nullopt},
        {8, true, "userCollectWordV2/cancelCollectWord", "取消收藏异常", 1},
        {7, false, "bookV2/masterWordBasic", "添加掌握异常", std::nullopt},
        {8, false, "bookV2/cancelMasterWordBasic", "取消掌握异常", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        core::AppToast::resetForTests();
        repository->held = {c.path};
        auto toggling = c.collect ? record.toggleCollect(c.word) : record.toggleMaster(c.word);
        const auto shown = value().wordList[c.word == 7 ? 0 : 1];
        // A restored value of 1 means the tap cleared the mark, so 0 is shown; an absent one means
        // the tap set it to 1.
        EXPECT_EQ(c.collect ? shown.collectStatus : shown.masterStatus, c.restored ? 0 : 1);
        // One toggle of a kind at a time.
        test::await(c.collect ? record.toggleCollect(8) : record.toggleMaster(8));
        repository->to(c.path).back().fail();
        test::await(std::move(toggling));
        const auto back = value().wordList[c.word == 7 ? 0 : 1];
        EXPECT_EQ(c.collect ? back.collectStatus : back.masterStatus, c.restored);
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_FALSE(value().collectLoading || value().masterLoading);
    }
    // One request for each of the four cases: the second tap made while a toggle was open sent
    // nothing.
    EXPECT_EQ(repository->calls.size(), sent + 4);
}

TEST_F(LearnRecordControllerTest, ThePageShownAgainKeepsAllWithoutTabsAndClampsTheIndex)
{
    auto &record = open();
    test::await(record.switchTab(3));
    // An empty tab list is not taken over: the state after the refresh equals the one before,
    // selected tab and words included.
    repository->scripts[kTabs] = [](const Json &) { return Json{{"tabList", Json::array()}}; };
    const auto before = value();
    test::await(record.refreshTabsAndWords());
    EXPECT_EQ(value(), before);
    repository->scripts[kTabs] = [](const Json &) { return tabs({4, 1}); };
    test::await(record.refreshTabsAndWords());
    // Index 3 no longer exists among two tabs, so it drops to the last one, 1. That tab has type
    // 1, which the word request then carries.
    EXPECT_EQ(value().tabCurrentIndex, 1);
    EXPECT_EQ(value().tabsList.size(), 2u);
    EXPECT_EQ(repository->calls.back().body["wordsType"], 1);
}

// Selecting 105 moves fast learning to index 4, but start learning stays at the first word, 101.
TEST_F(LearnRecordControllerTest, StudyRecordsStartAtTheFirstOrTheSelectedWord)
{
    auto &record = open();
    EXPECT_EQ(record.buildStartStudyArgs(), (LearnRecordStudyArgs{101, QStringLiteral("七年级"), 101, 1}));
    EXPECT_EQ(record.buildFastLearningArgs(), (LearnRecordFastLearningArgs{101, 0, 101, 1}));
    record.selectWord(105);
    EXPECT_TRUE(record.selection().isRevealed(105));
    EXPECT_EQ(record.buildFastLearningArgs(), (LearnRecordFastLearningArgs{101, 4, 105, 1}));
    EXPECT_EQ(record.buildStartStudyArgs()->wordsBasicId, 101);
    // The prefill carries the whole loaded list with the position of the given word, so 105 gives
    // index 4 of 15. An id outside the list gives no prefill.
    const auto prefill = record.buildStartStudyPrefill(105);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsIndex, 4);
    EXPECT_EQ(prefill->tabsList.size(), 15u);
    EXPECT_FALSE(record.buildStartStudyPrefill(999));
    // Changing the section drops both the selected id and the revealed state, so no word stays
    // uncovered under the new mode.
    record.sectionChange(2);
    EXPECT_EQ(value().showCurrentIndex, 2);
    EXPECT_FALSE(record.selection().selectedId());
    EXPECT_FALSE(record.selection().isRevealed(105));
}

TEST(LearnRecordParamsTest, TabIndexIsLeftOutAtMinusOne)
{
    router::LearnRecordParams params;
    params.bookId = 101;
    params.tabIndex = -1;
    EXPECT_FALSE(queryOf(params.toQuery()).contains(QStringLiteral("tabIndex")));
    // The title is written even though this test never sets one; -1 alone makes tabIndex
    // disappear.
    EXPECT_TRUE(queryOf(params.toQuery()).contains(QStringLiteral("title")));
    params.tabIndex = 2;
    EXPECT_EQ(router::LearnRecordParams::fromQuery(queryOf(params.toQuery())), params);
    // Text that is not a number falls back to -1, the same value as a missing index.
    EXPECT_EQ(router::LearnRecordParams::fromQuery({{QStringLiteral("bookId"), QStringLiteral("3")},
                                                   {QStringLiteral("tabIndex"), QStringLiteral("x")}})
                  .tabIndex,
              -1);
}

} // namespace
} // namespace movra::features::wordbook::learn_record
