// The exam-frequency heat map controller over a held repository: key-set
// paging per display mode, the load guard and generation, mode and filter
// changes, the toggles after the server's answer (patched into the list as
// it is then, which a load-more's page only extends), the selection, and
// the word-learning prefill.

#include "features/wordbook/frequency_heatmap/frequency_heatmap_controller.h"

#include "core/toast/app_toast.h"
#include "tests/features/wordbook/held_list_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::frequency_heatmap {
namespace {

using platform::Json;
using State = platform::AsyncValue<FrequencyHeatmapState>;
// The fake repository is addressed by this path throughout: its scripts, its held set and its to()
// lookup.
const std::string kPage = "wordExam/getBookWordExamListByPage";

// count words whose autoId and wordsBasicId run from first.
Json page(int count, int first = 1, std::optional<qint64> total = std::nullopt)
{
    Json words = Json::array();
    // The two ids differ by 1000, so a test can tell which one was used: page(100, 101) gives
    // autoId 101 to 200 and wordsBasicId 1101 to 1200.
    for (int i = first; i < first + count; ++i)
        words.push_back({{"autoId", i}, {"wordsBasicId", 1000 + i}, {"wordName", "w" + std::to_string(i)}});
    Json data{{"bookWordExamListDtoList", words}};
    // The key is left out altogether without a total, which lets a test check that the controller
    // keeps the one it had.
    if (total)
        data["wordsTotal"] = *total;
    return data;
}

// Every test gets its own repository and container, but the toasts are reached through static
// calls and outlive a fixture, so they are reset at both ends.
class FrequencyHeatmapControllerTest : public ::testing::Test
{
protected:
    FrequencyHeatmapControllerTest()
    {
        core::AppToast::resetForTests();
        // Answers with as many words as were asked for, so the first load is a full page. It
        // ignores startWordsId and starts at word 1 each time, so tests that load more replace it
        // or hold the request.
        repository->scripts[kPage] = [](const Json &body) {
            return page(static_cast<int>(body["pageSize"].get<qint64>()), 1, 230);
        };
    }
    ~FrequencyHeatmapControllerTest() override
    {
        // The subscription is dropped while its container still exists, and the toasts are cleared
        // last, once the container is gone, so that nothing queued until then reaches the next
        // test.
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    // Listens to the provider first, then runs until the initial load has ended. That load is
    // already one request to kPage, so the request counts in the tests start from 1.
    FrequencyHeatmapController &open()
    {
        subscription = container->listen(frequencyHeatmapControllerProvider(kBookId), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    FrequencyHeatmapController &controller()
    {
        return container->read(frequencyHeatmapControllerProvider(kBookId).notifier());
    }
    // Returns a copy read afresh from the container, as does value(); call it again after each
    // step, since an earlier result does not follow later changes.
    State state() { return container->read(frequencyHeatmapControllerProvider(kBookId)); }
    FrequencyHeatmapState value() { return state().value(); }
    // Needs at least one request to kPage, which open() provides.
    Json lastBody() const { return repository->to(kPage).back().body; }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    static constexpr qint64 kBookId = 42;
    // Declared before the container because the container's initializer puts this pointer into its
    // override, and members are initialized in declaration order.
    std::shared_ptr<fake::HeldListRepository> repository = std::make_shared<fake::HeldListRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
};

TEST_F(FrequencyHeatmapControllerTest, AFullPageThenTheCursorOfItsLastWord)
{
    auto &heatmap = open();
    // The whole body is compared, so an extra or missing key fails too. A start id of 0 asks for
    // the beginning of the list, and the default filter is sent as 1, 4 and 0.
    EXPECT_EQ(lastBody(), (Json{{"bookId", 42}, {"frequencyNumType", 4}, {"frequencyType", 1}, {"pageSize", 100},
                                {"startWordsId", 0}, {"wordsType", 0}}));
    EXPECT_EQ(value().wordList.size(), 100u);
    // 100 words came back for a page size of 100, so there may be more.
    EXPECT_TRUE(value().canLoadMore);
    EXPECT_EQ(value().wordsTotal, 230);

    // A reply without a word list counts as an empty page: it ends the list but leaves the 100
    // words in place.
    repository->scripts[kPage] = [](const Json &) { return Json::object(); };
    test::await(heatmap.loadMore());
    // The cursor is the autoId of the last word, 100, and not its wordsBasicId, which would be
    // 1100.
    EXPECT_EQ(lastBody()["startWordsId"], 100);
    EXPECT_FALSE(value().canLoadMore);
    EXPECT_EQ(value().wordList.size(), 100u);
    EXPECT_EQ(value().wordsTotal, 230); // a reply without a total keeps it
    // With canLoadMore false the call returns without a request, so the count stays at two: the
    // opening load and one load-more.
    test::await(heatmap.loadMore());
    EXPECT_EQ(repository->to(kPage).size(), 2u);
}

TEST_F(FrequencyHeatmapControllerTest, TheModeSetsThePageSizeAndStartsOver)
{
    auto &heatmap = open();
    // Seven words fall short of the list mode's page size of 20, which marks the end of the list.
    repository->scripts[kPage] = [](const Json &) { return page(7, 1); };
    test::await(heatmap.changeModel(FrequencyHeatmapState::kList));
    EXPECT_EQ(lastBody()["pageSize"], 20);
    EXPECT_EQ(lastBody()["startWordsId"], 0);
    EXPECT_EQ(value().showType, FrequencyHeatmapState::kList);
    EXPECT_EQ(value().wordList.size(), 7u);
    EXPECT_FALSE(value().canLoadMore);
    // Seven words end the list: a load-more sends nothing.
    test::await(heatmap.loadMore());
    EXPECT_EQ(repository->to(kPage).size(), 2u);
    // Choosing the mode already shown sends nothing; the count stays at two.
    test::await(heatmap.changeModel(FrequencyHeatmapState::kList));
    EXPECT_EQ(repository->to(kPage).size(), 2u);
    test::await(heatmap.changeModel(FrequencyHeatmapState::kGrid));
    EXPECT_EQ(lastBody()["pageSize"], 100);
}

TEST_F(FrequencyHeatmapControllerTest, AFilterChangeDuringALoadIsTheOneThatApplies)
{
    auto &heatmap = open();
    // Selects a word so that there is something for the filter change to clear further down.
    heatmap.selectWordChange(2);
    // Set after open(), otherwise the first load would be held as well and open() would not see it
    // finish.
    repository->held = {kPage};
    auto loadingMore = heatmap.loadMore();
    EXPECT_TRUE(value().loading);
    // A refresh while it runs is ignored; a filter change goes ahead.
    test::await(heatmap.refresh());
    // The fields are stage 2, range 1 and status 5, sent as frequencyType 2, frequencyNumType 1
    // and wordsType 5.
    const FrequencyHeatmapFilter filter{2, 1, 5};
    auto filtering = heatmap.changeFilter(filter);
    // The selection is cleared as soon as the change is asked for, before its page arrives.
    EXPECT_FALSE(heatmap.selection().selectedId());
    // Opening, load-more and filter change make three; the ignored refresh adds none. The
    // assertion also guards the index 2 used next.
    ASSERT_EQ(repository->to(kPage).size(), 3u);
    EXPECT_EQ(repository->to(kPage)[2].body,
              (Json{{"bookId", 42}, {"frequencyNumType", 1}, {"frequencyType", 2}, {"pageSize", 100},
                    {"startWordsId", 0}, {"wordsType", 5}}));
    EXPECT_EQ(value().filter, FrequencyHeatmapFilter{}); // until its page arrives
    // The newer request is answered first and the older load-more afterwards. The late page, words
    // 101 to 200, belongs to the earlier filter and must be dropped, leaving the three words from
    // 500.
    repository->to(kPage)[2].answer(page(3, 500));
    test::await(std::move(filtering));
    repository->to(kPage)[1].answer(page(100, 101));
    test::await(std::move(loadingMore));
    EXPECT_EQ(value().filter, filter);
    ASSERT_EQ(value().wordList.size(), 3u);
    EXPECT_EQ(value().wordList[0].autoId, 500);
    // Both loads have ended, so the flag must be down; left up, it would block later refreshes.
    EXPECT_FALSE(value().loading);
    // The same filter again reloads.
    repository->held.clear();
    test::await(heatmap.changeFilter(filter));
    EXPECT_EQ(repository->to(kPage).size(), 4u);
}

TEST_F(FrequencyHeatmapControllerTest, FailuresKeepTheWords)
{
    auto &heatmap = open();
    repository->scripts[kPage] = [](const Json &) -> Json { throw fake::refused("筛选失败"); };
    // changeFilter handles the error itself: it shows the server's message as a toast and
    // completes normally. The filter stays the old one because a new filter is stored together
    // with its page.
    test::await(heatmap.changeFilter({3, 4, 0}));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("筛选失败")});
    EXPECT_EQ(value().filter, FrequencyHeatmapFilter{});
    EXPECT_EQ(value().wordList.size(), 100u);
    EXPECT_FALSE(value().loading);
    // refresh hands the error to its caller instead and adds no toast, so the count below is still
    // the one from the filter change.
    EXPECT_THROW(test::await(heatmap.refresh()), core::ResponseError);
    EXPECT_EQ(value().wordList.size(), 100u);
    EXPECT_EQ(toasts().size(), 1);
}

TEST_F(FrequencyHeatmapControllerTest, TogglesApplyAfterTheAnswerOneOfEachKindAtATime)
{
    auto &heatmap = open();
    // Holding both paths makes the time between tap and answer visible: the loading flags are up
    // while the marks are still unset.
    repository->held = {"userCollectWordV2/addCollectWord", "bookV2/masterWordBasic"};
    // The argument is an index into the list: 1 is the second word, with wordsBasicId 1002.
    auto collecting = heatmap.toggleCollect(1);
    EXPECT_TRUE(value().collectLoading);
    EXPECT_FALSE(value().wordList[1].collectStatus);
    // The guard covers the whole kind, not one word: a collect for another word is ignored too.
    // Mastering has its own flag, so the next call goes through.
    test::await(heatmap.toggleCollect(2)); // ignored
    auto mastering = heatmap.toggleMaster(1);
    // Call 0 is the opening page, 1 the collect and 2 the master request; the ignored toggle left
    // no call.
    ASSERT_EQ(repository->calls.size(), 3u);
    EXPECT_EQ(repository->calls[1].body, (Json{{"wordsBasicId", 1002}}));
    repository->calls[1].answer(Json::object());
    test::await(std::move(collecting));
    EXPECT_EQ(value().wordList[1].collectStatus, 1);
    EXPECT_FALSE(value().collectLoading);
    EXPECT_TRUE(value().studyLoading);
    // A failed toggle leaves the mark as it was, lowers its flag so that another try is possible,
    // and shows the general failure message.
    repository->calls[2].fail();
    test::await(std::move(mastering));
    EXPECT_FALSE(value().wordList[1].masterStatus);
    EXPECT_FALSE(value().studyLoading);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("操作失败，请稍后重试")});
    // Collected now: the next toggle cancels.
    repository->held.clear();
    test::await(heatmap.toggleCollect(1));
    EXPECT_EQ(repository->calls.back().path, "userCollectWordV2/cancelCollectWord");
    // After a cancel the status is an explicit 0, not the empty value it had before the first
    // collect.
    EXPECT_EQ(value().wordList[1].collectStatus, 0);
}

TEST_F(FrequencyHeatmapControllerTest, AToggleDuringALoadMoreKeepsTheNewPage)
{
    auto &heatmap = open();
    repository->held = {kPage, "bookV2/masterWordBasic"};
    // Sent while the list has 100 words and answered when it has 200. The mark must go into the
    // list as it is by then; writing back the list from the time of the tap would lose the second
    // page.
    auto mastering = heatmap.toggleMaster(5);
    auto loadingMore = heatmap.loadMore();
    repository->to(kPage).back().answer(page(100, 101));
    test::await(std::move(loadingMore));
    repository->to("bookV2/masterWordBasic")[0].answer(Json::object());
    test::await(std::move(mastering));
    ASSERT_EQ(value().wordList.size(), 200u);
    EXPECT_EQ(value().wordList[5].masterStatus, 1);

    // A reload that took the word away leaves the new list alone.
    auto again = heatmap.toggleMaster(6);
    // Releases the page path alone. The second master request stays held, so the reload finishes
    // before its answer comes.
    repository->held.erase(kPage);
    repository->scripts[kPage] = [](const Json &) { return page(3, 900); };
    test::await(heatmap.changeFilter({2, 4, 0}));
    // Index 6 was the word with autoId 7, which is not among the new words 900 to 902. Patching by
    // index alone could go wrong on such a shorter list.
    repository->to("bookV2/masterWordBasic")[1].answer(Json::object());
    test::await(std::move(again));
    ASSERT_EQ(value().wordList.size(), 3u);
    for (const auto &word : value().wordList)
        EXPECT_FALSE(word.masterStatus);
    // The flag has to come down even when there is no word left to patch, or later master toggles
    // would be ignored.
    EXPECT_FALSE(value().studyLoading);
}

TEST_F(FrequencyHeatmapControllerTest, AMarkAcceptedDuringALoadMoreStaysWhenItsPageArrives)
{
    auto &heatmap = open();
    // The reverse order of the test above: the page is held while the toggles are answered
    // straight away.
    repository->held = {kPage};
    auto loadingMore = heatmap.loadMore();
    test::await(heatmap.toggleCollect(1));
    test::await(heatmap.toggleMaster(2));
    EXPECT_EQ(value().wordList[1].collectStatus, 1);
    // The arriving page is added to the current list. Joined to the list as it was at the request,
    // it would wipe out both marks accepted in between.
    repository->to(kPage).back().answer(page(100, 101));
    test::await(std::move(loadingMore));
    ASSERT_EQ(value().wordList.size(), 200u);
    EXPECT_EQ(value().wordList[1].collectStatus, 1);
    EXPECT_EQ(value().wordList[2].masterStatus, 1);
    // Index 100 is the first word of the new page, right after the 100 kept ones.
    EXPECT_EQ(value().wordList[100].autoId, 101);
    // Collected: the next tap cancels.
    test::await(heatmap.toggleCollect(1));
    EXPECT_EQ(repository->calls.back().path, "userCollectWordV2/cancelCollectWord");
    EXPECT_EQ(value().wordList[1].collectStatus, 0);
}

TEST_F(FrequencyHeatmapControllerTest, SelectionAndTheGridsVoice)
{
    auto &heatmap = open();
    // Takes an index and selects by autoId, so index 3 becomes id 4; this path expands the word as
    // well.
    heatmap.selectWordChange(3);
    EXPECT_EQ(heatmap.selection().selectedId(), 4);
    EXPECT_TRUE(heatmap.selection().isExpanded(4));
    // gridChange selects without expanding. An empty string means the index was valid but these
    // words carry no voice, while nullopt means there is no such word.
    EXPECT_EQ(heatmap.gridChange(5), QString());
    EXPECT_EQ(heatmap.selection().selectedId(), 6);
    EXPECT_FALSE(heatmap.selection().isExpanded(6));
    EXPECT_EQ(heatmap.gridChange(-1), std::nullopt);
    // With 100 words loaded the last valid index is 99.
    EXPECT_EQ(heatmap.gridChange(100), std::nullopt);
    // A reset load closes the expanded words and keeps the selected one.
    test::await(heatmap.refresh());
    EXPECT_FALSE(heatmap.selection().isExpanded(4));
    EXPECT_EQ(heatmap.selection().selectedId(), 6);
}

TEST(FrequencyHeatmapPrefillTest, TheWordAtTheIndexWithEveryWordAsATab)
{
    std::vector<BookWordExamListBean> words;
    const Json answer = page(10);
    for (const auto &word : answer["bookWordExamListDtoList"])
        words.push_back(BookWordExamListBean::fromJson(word));
    // Index 3 is the fourth word, w4; all ten words become tabs, so the tab index equals the list
    // index.
    const auto prefill = toWordLearningPrefill(words, 3);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsIndex, 3);
    EXPECT_EQ(prefill->tabsList.size(), 10u);
    EXPECT_EQ(prefill->word.wordName, QStringLiteral("w4"));
    // The first index past the ten words gives no prefill.
    EXPECT_FALSE(toWordLearningPrefill(words, 10));
    // A word without a wordsBasicId cannot be opened, so there is no prefill although the index is
    // valid.
    words[2].wordsBasicId.reset();
    EXPECT_FALSE(toWordLearningPrefill(words, 2));
}

} // namespace
} // namespace movra::features::wordbook::frequency_heatmap
