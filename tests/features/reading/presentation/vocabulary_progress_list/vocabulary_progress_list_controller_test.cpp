/*
 * Drives the word list controller through a provider container in which two in-memory repositories
 * stand in for the real ones, one dealing out pages of words and the other logging marks. A test
 * calls a controller method, awaits its task, then compares the published state, the logged
 * requests and the pending toasts. Both repositories are shared with the fixture, so totals,
 * failures and delays can change between calls. With a delay set, a call sleeps on the fake clock:
 * the test starts it, looks at the state midway, and advances the clock to let it finish.
 */
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_controller.h"

#include "features/reading/data/repositories/reading_repository.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/await_task.h"

#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/async/async.h"
#include "platform/async/clock.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

#include <gtest/gtest.h>

#include <map>

namespace movra::features::reading::vocabulary_progress_list {
namespace {

using namespace std::chrono_literals;
using test::await;

// Unmastered and uncollected unless told otherwise; id 7 is named w7.
UserMasterWordBean progressWord(qint64 id, qint64 master = 0)
{
    UserMasterWordBean word;
    word.wordsBasicId = id;
    word.wordName = QStringLiteral("w%1").arg(id);
    word.masterStatus = master;
    word.collectStatus = 0;
    return word;
}

// Pages of `total` words (ids 1.. in order), ten after each cursor (the
// last id sent); a page load can wait on the fake clock or fail.
class PagedReadingRepository final : public ReadingRepository
{
public:
    // The base gets null for its dependency, because the loads used here go through the two
    // overrides below.
    PagedReadingRepository() : ReadingRepository(nullptr) {}

    qint64 total = 25;
    std::vector<std::pair<qint64, qint64>> asked; // (cursor, wordsType)
    platform::Millis hold{0};
    std::exception_ptr failure;

    QCoro::Task<core::DataResponse<UserStudyWordPageBean>> loadUserStudyWordList(qint64 cursor,
                                                                               qint64 wordsType) override
    {
        // Logged before any wait or failure, so held and failed requests count as well.
        asked.emplace_back(cursor, wordsType);
        // Copied before the coroutine can suspend: a test may change hold or failure while this
        // call sleeps, and the call keeps the values it began with.
        const platform::Millis wait = hold;
        const std::exception_ptr error = failure;
        if (wait.count() > 0)
            co_await platform::sleep(wait);
        if (error)
            std::rethrow_exception(error);
        UserStudyWordPageBean page;
        std::vector<UserStudyWordBean> words;
        // With 25 words, cursor 0 gives 1 to 10, cursor 10 gives 11 to 20 and cursor 20 gives 21
        // to 25 with no next page. With a total of 0 the loop adds nothing and there is no next
        // page either.
        const qint64 last = std::min(total, cursor + 10);
        // Pages of type 3 hold mastered words, other types unmastered ones. Each word passes
        // through JSON to turn the master bean into a study bean.
        for (qint64 id = cursor + 1; id <= last; ++id)
            words.push_back(UserStudyWordBean::fromJson(progressWord(id, wordsType == 3 ? 1 : 0).toJson()));
        page.studyWordBeans = std::move(words);
        page.haveNextPage = last < total ? 1 : 0;
        page.lastStudyId = last;
        page.totalSize = total;
        core::DataResponse<UserStudyWordPageBean> reply;
        reply.code = 200;
        reply.data = std::move(page);
        co_return reply;
    }
    QCoro::Task<core::DataResponse<UserMasterWordPageBean>> loadUserMasterWordList(qint64 cursor,
                                                                                 qint64 wordsType) override
    {
        // Goes through the study load, so the log, the delay and the failure behave alike for both
        // lists, and a mastered page is logged once. The list dereferenced below is set on every
        // page that load returns.
        auto studied = loadUserStudyWordList(cursor, wordsType);
        const UserStudyWordPageBean page = (co_await std::move(studied)).data;
        UserMasterWordPageBean master;
        std::vector<UserMasterWordBean> words;
        for (const UserStudyWordBean &w : *page.studyWordBeans)
            words.push_back(UserMasterWordBean::of(w));
        master.masterWordBeans = std::move(words);
        master.haveNextPage = page.haveNextPage;
        master.lastMasterId = page.lastStudyId;
        master.totalSize = page.totalSize;
        core::DataResponse<UserMasterWordPageBean> reply;
        reply.code = 200;
        reply.data = std::move(master);
        co_return reply;
    }
};

// The word marks: each call logged, answered after `hold` with `answer`.
class MarkingRepository final : public wordbook::WordBookRepository
{
public:
    MarkingRepository() : WordBookRepository(nullptr) {}

    std::vector<std::string> calls;
    platform::Millis hold{0};
    std::exception_ptr failure;

    // These overrides differ only in the name they log, so an entry reads like "masterWordBasic 2"
    // and tests can compare both the call and the word.
    QCoro::Task<core::ResponseBase> addCollectWord(qint64 id) override { return mark("addCollectWord", id); }
    QCoro::Task<core::ResponseBase> cancelCollectWord(qint64 id) override { return mark("cancelCollectWord", id); }
    QCoro::Task<core::ResponseBase> masterWordBasic(qint64 id) override { return mark("masterWordBasic", id); }
    QCoro::Task<core::ResponseBase> cancelMasterWordBasic(qint64 id) override
    {
        return mark("cancelMasterWordBasic", id);
    }

private:
    // The name is taken by value, so the coroutine's frame owns it and does not depend on the
    // caller's temporary string after a suspension.
    QCoro::Task<core::ResponseBase> mark(std::string name, qint64 id)
    {
        // Logged before the wait, so a test can tell one request from two while the first is still
        // unanswered.
        calls.push_back(name + " " + std::to_string(id));
        const platform::Millis wait = hold;
        const std::exception_ptr error = failure;
        if (wait.count() > 0)
            co_await platform::sleep(wait);
        if (error)
            std::rethrow_exception(error);
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

// A refusal that carries the service's answer and message, as opposed to the plain runtime_error
// used for other failures. The controller words its toasts differently for the two.
core::ResponseError refusedWith(const char *msg)
{
    return core::ResponseError(core::ResponseBase{500, QString::fromUtf8(msg)});
}

class VocabularyProgressListControllerTest : public ::testing::Test
{
protected:
    VocabularyProgressListControllerTest()
    {
        // The toast queue is static and outlives a fixture, so it is emptied here and again in the
        // destructor to keep messages from leaking between tests.
        core::AppToast::resetForTests();
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {readingRepositoryProvider.overrideWithValue(std::shared_ptr<ReadingRepository>(pages)),
                          wordbook::wordBookRepositoryProvider.overrideWithValue(
                              std::shared_ptr<wordbook::WordBookRepository>(marks))}});
    }
    ~VocabularyProgressListControllerTest() override
    {
        // The subscriptions go before the container they listen to.
        subscriptions.clear();
        container.reset();
        core::AppToast::resetForTests();
    }

    // Remembers the type so that controller() and shown() address the same provider, keeps a
    // listener on it for the rest of the test, and returns the state of the first finished build.
    VocabularyProgressListState built(VocabularyProgressListType type = VocabularyProgressListType::learned)
    {
        type_ = type;
        subscriptions.push_back(container->listen(vocabularyProgressListControllerProvider(type),
                                                  [](const platform::AsyncValue<VocabularyProgressListState> &) {}));
        return await(container->readFuture(vocabularyProgressListControllerProvider(type)));
    }
    VocabularyProgressListController &controller()
    {
        return container->read(vocabularyProgressListControllerProvider(type_).notifier());
    }
    VocabularyProgressListState shown() { return container->read(vocabularyProgressListControllerProvider(type_)).value(); }
    // Reads the queued messages without consuming them, so a test that wants just the newest must
    // reset the queue first.
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }

    // Declared first and so destroyed last: the clock and its scope are in place before the other
    // members are built and remain until those are gone.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<PagedReadingRepository> pages = std::make_shared<PagedReadingRepository>();
    std::shared_ptr<MarkingRepository> marks = std::make_shared<MarkingRepository>();
    std::unique_ptr<platform::Container> container;
    std::vector<platform::Subscription<platform::AsyncValue<VocabularyProgressListState>>> subscriptions;
    VocabularyProgressListType type_ = VocabularyProgressListType::learned;
};

TEST_F(VocabularyProgressListControllerTest, PagesFollowTheirCursorUntilTheEnd)
{
    const VocabularyProgressListState first = built();
    EXPECT_EQ(first.wordList.size(), 10u);
    EXPECT_EQ(first.totalSize, 25);
    EXPECT_TRUE(first.canLoadMore);
    await(controller().loadMore());
    await(controller().loadMore());
    EXPECT_EQ(shown().wordList.size(), 25u);
    EXPECT_FALSE(shown().canLoadMore);
    await(controller().loadMore()); // nothing more
    // The fourth load finds canLoadMore false and adds no request.
    EXPECT_EQ(pages->asked, (std::vector<std::pair<qint64, qint64>>{{0, 0}, {10, 0}, {20, 0}}));

    // A running load keeps another load more or a refresh from starting.
    await(controller().refresh());
    // The refresh before this put the list back to its first page with more to follow, so it is
    // the running load, not the end of the list, that stops the loadMore below.
    pages->hold = 50ms;
    // The task runs up to the sleep before it is handed back, so the loading flag is already
    // visible on the next line.
    auto refreshing = controller().refresh();
    EXPECT_TRUE(shown().isLoading);
    await(controller().refresh());
    await(controller().loadMore());
    clock.advance(50ms);
    await(std::move(refreshing));
    // Three page loads, the idle refresh and the held refresh make five; the two calls made
    // meanwhile add none.
    EXPECT_EQ(pages->asked.size(), 5u);
    EXPECT_FALSE(shown().isLoading);
    // Ten, not twenty: a refresh replaces the words instead of appending to them.
    EXPECT_EQ(shown().wordList.size(), 10u);
}

TEST_F(VocabularyProgressListControllerTest, AnEmptyListLoadsNoMore)
{
    // Set before built(), because the build itself asks for the first page.
    pages->total = 0;
    const VocabularyProgressListState first = built(VocabularyProgressListType::mastered);
    EXPECT_TRUE(first.wordList.empty());
    await(controller().loadMore());
    EXPECT_EQ(pages->asked.size(), 1u);
}

TEST_F(VocabularyProgressListControllerTest, TheFilterReloadsFromTheFirstPage)
{
    built();
    await(controller().loadMore());
    // Selected so that the filter change has something to clear.
    controller().selection().select(3);
    await(controller().selectModelChange(1));
    // The filter's index is not the type sent: index 1 asks for type 4, and index 2 further down
    // asks for type 3. The cursor is back at 0 although two pages were loaded.
    EXPECT_EQ(pages->asked.back(), (std::pair<qint64, qint64>{0, 4}));
    EXPECT_EQ(shown().selectIndex, 1);
    EXPECT_EQ(shown().wordsType, 4);
    EXPECT_EQ(shown().wordList.size(), 10u);
    EXPECT_FALSE(controller().selection().selectedId());

    const std::size_t asked = pages->asked.size();
    await(controller().selectModelChange(1)); // the same while idle
    await(controller().selectModelChange(3)); // out of range
    EXPECT_EQ(pages->asked.size(), asked);

    // The same index while a load runs starts again, and wins.
    pages->hold = 50ms;
    // Choosing the current index is ignored only while idle. Both calls here reach the repository
    // and sleep the same 50 ms, so one advance of the clock releases both.
    auto first = controller().selectModelChange(2);
    auto again = controller().selectModelChange(2);
    clock.advance(50ms);
    await(std::move(first));
    await(std::move(again));
    EXPECT_EQ(pages->asked.size(), asked + 2);
    EXPECT_EQ(shown().wordsType, 3);

    // A failed filter keeps the list and clears the load; the caller hears of it.
    pages->hold = 0ms;
    pages->failure = std::make_exception_ptr(std::runtime_error("refused"));
    // Unlike the toggles below, a filter change passes its exception on to the caller, so whoever
    // calls it has to handle the failure.
    EXPECT_THROW(await(controller().selectModelChange(0)), std::runtime_error);
    // Still the index of the last load that succeeded, so the filter shown matches the words under
    // it.
    EXPECT_EQ(shown().selectIndex, 2);
    EXPECT_EQ(shown().wordList.size(), 10u);
    EXPECT_FALSE(shown().isLoading);
    // The refresh keeps the filter.
    pages->failure = nullptr;
    await(controller().refresh());
    EXPECT_EQ(pages->asked.back(), (std::pair<qint64, qint64>{0, 3}));
}

TEST_F(VocabularyProgressListControllerTest, TogglesRunOnceAWordAndTellTheirFailures)
{
    built();
    // Two quick taps: one request; the word marked once it is answered.
    marks->hold = 50ms;
    auto first = controller().toggleMaster(2);
    // Returns at once without a request, because word 2 is still waiting for its answer.
    await(controller().toggleMaster(2));
    EXPECT_EQ(shown().masterLoadingId, 2);
    clock.advance(50ms);
    await(std::move(first));
    EXPECT_EQ(marks->calls, (std::vector<std::string>{"masterWordBasic 2"}));
    // Ids start at 1, so word 2 sits at index 1. A loading id of -1 means that no word is waiting.
    EXPECT_EQ(shown().wordList[1].masterStatus, 1);
    EXPECT_EQ(shown().masterLoadingId, -1);

    marks->hold = 0ms;
    // A refused master mark shows the message it carries, while another kind of failure shows a
    // fixed text for the action. A refused collect that has a message adds no toast.
    const struct
    {
        const char *name;
        bool master;
        std::exception_ptr failure;
        const char *toast; // null: none
    } cases[] = {
        {"a failed master", true, std::make_exception_ptr(std::runtime_error("down")), "添加掌握异常"},
        {"a refused master", true, std::make_exception_ptr(refusedWith("今日已达上限")), "今日已达上限"},
        {"a refused master without message", true, std::make_exception_ptr(refusedWith("")), "操作失败"},
        {"a failed collect", false, std::make_exception_ptr(std::runtime_error("down")), "添加收藏异常"},
        {"a refused collect with a message", false, std::make_exception_ptr(refusedWith("已收藏")), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so the comparison sees that row's message alone.
        core::AppToast::resetForTests();
        marks->failure = c.failure;
        // The await returns normally in every row: a toggle turns its failure into a toast or
        // silence and does not throw.
        await(c.master ? controller().toggleMaster(4) : controller().toggleCollect(4));
        EXPECT_EQ(toasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        EXPECT_EQ(shown().wordList[3].masterStatus, 0);
        EXPECT_EQ(shown().wordList[3].collectStatus, 0);
        // Cleared after a failure too; a loading id left behind would make the controller ignore
        // the next tap on that word.
        EXPECT_EQ(shown().masterLoadingId, -1);
        EXPECT_EQ(shown().collectLoadingId, -1);
    }

    // A word gone meanwhile: nothing is put back.
    marks->failure = nullptr;
    marks->hold = 50ms;
    auto collecting = controller().toggleCollect(5);
    // The list shrinks to words 1 to 3 while the mark for word 5 is still held, so the answer
    // arrives for a word that is no longer listed.
    pages->total = 3;
    await(controller().refresh());
    clock.advance(50ms);
    await(std::move(collecting));
    EXPECT_EQ(shown().wordList.size(), 3u);
    // The loading id is cleared even though there was no word left to update.
    EXPECT_EQ(shown().collectLoadingId, -1);
}

TEST_F(VocabularyProgressListControllerTest, TheMasteredListsRemovalUnmastersTheWord)
{
    pages->total = 1;
    built(VocabularyProgressListType::mastered);
    // Removal takes two steps: this one notes the word and opens the dialog, and removeSingle then
    // acts on the noted word.
    controller().deleteModalShow(1);
    EXPECT_TRUE(shown().removeModalShow);
    await(controller().removeSingle());
    EXPECT_EQ(marks->calls, (std::vector<std::string>{"cancelMasterWordBasic 1"}));
    EXPECT_TRUE(shown().wordList.empty());
    // The total drops along with the list, without another page load.
    EXPECT_EQ(shown().totalSize, 0);
    EXPECT_FALSE(shown().removeModalShow);
    EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(VocabularyProgressListController::kRemoved)});

    // A refusal keeps the word and the pending removal.
    pages->total = 2;
    // The page repository knows nothing of the removal and deals words 1 and 2 afresh.
    await(controller().refresh());
    // The message from the successful removal is still queued and would otherwise be compared
    // together with the new one.
    core::AppToast::resetForTests();
    marks->failure = std::make_exception_ptr(refusedWith(""));
    controller().deleteModalShow(2);
    await(controller().removeSingle());
    EXPECT_EQ(shown().wordList.size(), 2u);
    // The pending id survives the refusal, so the removal can be tried again until the cancel
    // below sets it to -1.
    EXPECT_EQ(shown().removeWordId, 2);
    EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(VocabularyProgressListController::kRemoveFailed)});
    controller().delModalCancel();
    EXPECT_EQ(shown().removeWordId, -1);
}

TEST_F(VocabularyProgressListControllerTest, TheLearnedListRemovesNothing)
{
    built();
    controller().deleteModalShow(1);
    // The same two steps as in the mastered list, yet here they send no request and leave the ten
    // words in place.
    await(controller().removeSingle());
    EXPECT_TRUE(marks->calls.empty());
    EXPECT_EQ(shown().wordList.size(), 10u);
}

TEST_F(VocabularyProgressListControllerTest, TheStartIndexIsTheSelectedWordsOrTheFirst)
{
    built();
    EXPECT_EQ(controller().startStudyIndex(), 0);
    // The start index is a position and not an id: word 4 is the fourth in the list, so it gives
    // 3. Selecting a word also expands and reveals it.
    controller().selectWordChange(4);
    EXPECT_EQ(controller().startStudyIndex(), 3);
    EXPECT_TRUE(controller().selection().isExpanded(4));
    EXPECT_TRUE(controller().selection().isRevealed(4));
    // An id that is not in the list falls back to the first word instead of giving an invalid
    // position.
    controller().selectWordChange(99); // not listed
    EXPECT_EQ(controller().startStudyIndex(), 0);

    // Each call flips the word's check: 4 goes in, 5 goes in, 4 comes out, which leaves 5. One
    // checked word of ten does not count as all.
    controller().handleCheck(4);
    controller().handleCheck(5);
    controller().handleCheck(4);
    EXPECT_EQ(shown().selectWordList, (std::vector<qint64>{5}));
    EXPECT_FALSE(shown().checkedAll);
}

TEST_F(VocabularyProgressListControllerTest, ARetryAfterAFailedBuildRunsOnce)
{
    // Set before the provider is first listened to, so that the initial build is the one that
    // fails.
    pages->failure = std::make_exception_ptr(std::runtime_error("down"));
    subscriptions.push_back(container->listen(vocabularyProgressListControllerProvider(type_),
                                              [](const platform::AsyncValue<VocabularyProgressListState> &) {}));
    EXPECT_THROW(await(container->readFuture(vocabularyProgressListControllerProvider(type_))), std::runtime_error);
    pages->failure = nullptr;
    pages->hold = 50ms;
    // The second retry is made while the first is held, so it must not start a build of its own.
    auto first = controller().retry();
    auto second = controller().retry();
    EXPECT_TRUE(container->read(vocabularyProgressListControllerProvider(type_)).isLoading());
    clock.advance(50ms);
    await(std::move(first));
    await(std::move(second));
    // One request from the failed build and one from the two retries together.
    EXPECT_EQ(pages->asked.size(), 2u);
    EXPECT_EQ(shown().wordList.size(), 10u);
}

} // namespace
} // namespace movra::features::reading::vocabulary_progress_list
