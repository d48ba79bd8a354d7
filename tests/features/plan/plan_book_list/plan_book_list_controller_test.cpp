// The plan book history controller over the scripted API: pages and their
// end, progress by bookId, load more once at a time and after a failure,
// removal and choice with their ids (one at a time), the paging after a
// removal, and the rules the rows read.

#include "features/plan/plan_book_list/plan_book_list_controller.h"

#include "tests/features/plan/plan_book_list/plan_history_api.h"
#include "tests/support/await_task.h"

#include "core/network/api/api_providers.h"
#include "core/network/response_error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::plan::plan_book_list {
namespace {

using namespace fake;

// Bodies are compared as whole strings, so the key order and the lack of spaces count too. The
// books and the progress request of one page carry the same body.
constexpr const char *kPageOne = R"({"pageNo":1,"pageSize":10})";
constexpr const char *kPageTwo = R"({"pageNo":2,"pageSize":10})";

// A book without an id shows up as 0, so a comparison fails readably and does not throw.
std::vector<qint64> bookIdsOf(const std::vector<PlanBookHistoryBean> &books)
{
    std::vector<qint64> ids;
    for (const auto &book : books)
        ids.push_back(book.bookId.value_or(0));
    return ids;
}

std::vector<std::string> bodiesOf(const std::vector<SentRequest> &requests)
{
    std::vector<std::string> bodies;
    for (const auto &request : requests)
        bodies.push_back(request.body);
    return bodies;
}

// Runs the controller on a real HttpClient whose interceptor is the scripted API, so requests are
// checked as they would be sent. A test queues replies by path, triggers a load or an action, then
// reads the state and the recorded requests. A reply queued with a final true is held back until
// release(), which keeps its request in flight.
class PlanBookListControllerTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the listeners are gone while the container still
    // stands.
    ~PlanBookListControllerTest() override { subscriptions.clear(); }

    // The provider is keyed by the current book id. Every helper goes through this one key and so
    // reaches the same controller and state.
    const auto &provider() const { return planBookListControllerProvider(currentBookId); }
    // Watches the list and waits for its first state.
    platform::AsyncValue<PlanBookListState> opened()
    {
        // The subscription is kept in the fixture, so the provider still has a listener after this
        // helper returns.
        subscriptions.push_back(container.listen(provider(), [](const platform::AsyncValue<PlanBookListState> &) {}));
        try {
            // Waits for the first load to end either way. A failure is swallowed here because the
            // returned AsyncValue carries it, and the tests look at hasError() there.
            movra::test::await(container.readFuture(provider()));
        } catch (...) {
        }
        return container.read(provider());
    }
    PlanBookListState shown() { return container.read(provider()).value(); }
    PlanBookListController &controller() { return container.read(provider().notifier()); }
    // One page load takes two requests, so both replies are queued together. They have to be in
    // place before the load is started.
    void answerPage(Json books, std::optional<qint64> haveNextPage, Json progress = Json::array())
    {
        api->answer(kHistoryPath, historyPage(std::move(books), haveNextPage));
        api->answer(kProgressPath, progressList(std::move(progress)));
    }

    // Members are built in the order they are declared: the client's initializer uses api, and the
    // container's override uses client. Moving one of them up would read a member not yet built.
    std::shared_ptr<PlanHistoryApi> api = std::make_shared<PlanHistoryApi>();
    std::shared_ptr<platform::HttpClient> client = [this] {
        auto made = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        made->addInterceptor(api);
        return made;
    }();
    std::optional<qint64> currentBookId = 12;
    platform::Container container{{.overrides = {core::apiHttpClientProvider.overrideWithValue(client)}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

TEST_F(PlanBookListControllerTest, TheFirstPageEndsTheListUnlessHaveNextPageSaysMore)
{
    // Only 2 and an absent flag end the list. 0 counts as more to come, so the flag must not be
    // read as a plain boolean.
    const struct
    {
        const char *name;
        std::optional<qint64> haveNextPage;
        bool canLoadMore;
    } cases[] = {
        {"0", 0, true},
        {"1", 1, true},
        {"2", 2, false},
        {"absent", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round counts its own two requests, so those of the round before are dropped first.
        api->requests.clear();
        answerPage(historyBooks(1, 3), c.haveNextPage);
        // From the second round on the provider already holds a state. Without this the old list
        // would be read again and the new replies would stay unused.
        container.invalidate(provider());
        const auto value = opened();
        ASSERT_TRUE(value.hasValue());
        const PlanBookListState state = value.value();
        EXPECT_EQ(bookIdsOf(state.books), (std::vector<qint64>{1, 2, 3}));
        EXPECT_EQ(state.canLoadMore, c.canLoadMore);
        EXPECT_EQ(state.pageNo, 1);
        EXPECT_FALSE(state.loadingMore);
        EXPECT_EQ(state.currentBookId, 12);
        // The books first, then their counts, both for page 1 of 10.
        ASSERT_EQ(api->requests.size(), 2u);
        EXPECT_EQ(api->requests[0].path, kHistoryPath);
        EXPECT_EQ(api->requests[1].path, kProgressPath);
        EXPECT_EQ(bodiesOf(api->requests), (std::vector<std::string>{kPageOne, kPageOne}));
    }
}

TEST_F(PlanBookListControllerTest, AFirstPageWithoutBooksIsEmptyAndAFailedOneIsAnError)
{
    // The reply has no "data" key at all. That counts as a list of no books, unlike the failure
    // below where "data" is there but is a string.
    api->answer(kHistoryPath, okEnvelope(Json{{"haveNextPage", 2}}));
    api->answer(kProgressPath, progressList(Json::array()));
    const auto empty = opened();
    ASSERT_TRUE(empty.hasValue());
    EXPECT_TRUE(empty.value().books.empty());

    // One failing request of the two is enough to fail the whole first page: books are not shown
    // without their counts, even when the book request itself succeeded.
    const struct
    {
        const char *name;
        Json books;
        Json progress;
    } failures[] = {
        {"books refused", failedEnvelope(), progressList(Json::array())},
        {"counts refused", historyPage(historyBooks(1, 2), 1), failedEnvelope()},
        {"books of the wrong kind", okEnvelope(Json{{"data", "many"}}), progressList(Json::array())},
    };
    for (const auto &c : failures) {
        SCOPED_TRACE(c.name);
        // A round that fails on its books may leave the progress reply unused, and it would then
        // answer the next round.
        api->replies.clear();
        api->answer(kHistoryPath, c.books);
        api->answer(kProgressPath, c.progress);
        container.invalidate(provider());
        const auto value = opened();
        EXPECT_TRUE(value.hasError());
        // The error is the final state of the load, not one shown while another attempt is under
        // way.
        EXPECT_FALSE(value.isLoading());
    }
}

TEST_F(PlanBookListControllerTest, ProgressIsKeptByBookIdWithTheLaterEntryWinning)
{
    // With entries 1:5, 2:6 and 1:9 the map ends as 1:9 and 2:6. An entry without a bookId is
    // dropped; it gets no key of its own, not even 0.
    const struct
    {
        const char *name;
        Json progress;
        std::map<qint64, qint64> planStudyNum; // bookId -> planStudyNum
    } cases[] = {
        {"one entry per book", Json::array({progressEntry(1, 5), progressEntry(2, 6)}), {{1, 5}, {2, 6}}},
        {"a repeated bookId", Json::array({progressEntry(1, 5), progressEntry(2, 6), progressEntry(1, 9)}),
         {{1, 9}, {2, 6}}},
        {"an entry without bookId", Json::array({progressEntry(std::nullopt, 7), progressEntry(2, 6)}), {{2, 6}}},
        {"no entries", Json::array(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answerPage(historyBooks(1, 2), 2, c.progress);
        container.invalidate(provider());
        const PlanBookListState state = opened().value();
        std::map<qint64, qint64> seen;
        for (const auto &[bookId, entry] : state.progressMap)
            seen[bookId] = entry.planStudyNum.value_or(-1);
        EXPECT_EQ(seen, c.planStudyNum);
    }
}

TEST_F(PlanBookListControllerTest, PageTwoIsAppendedAndAsksPageTwoInBothRequests)
{
    // Book 3 starts with a count of 1 so that the entry of page two can be seen to replace it.
    answerPage(historyBooks(1, 10), 1, Json::array({progressEntry(3, 1)}));
    opened();
    answerPage(historyBooks(11, 4), 2, Json::array({progressEntry(3, 8), progressEntry(12, 2)}));
    api->requests.clear();

    movra::test::await(controller().loadMore());
    const PlanBookListState state = shown();
    ASSERT_EQ(state.books.size(), 14u);
    // Ten books came with page one, so index 10 is the first book of page two. 10 and 4 make the
    // 14 above.
    EXPECT_EQ(state.books[10].bookId, 11);
    EXPECT_EQ(state.pageNo, 2);
    EXPECT_FALSE(state.canLoadMore);
    EXPECT_FALSE(state.loadingMore);
    EXPECT_EQ(state.currentBookId, 12);
    // The progress of the pages is merged: book 3 goes from 1 to 8, and book 12 is added beside
    // it.
    EXPECT_EQ(state.progressMap.at(3).planStudyNum, 8);
    EXPECT_EQ(state.progressMap.at(12).planStudyNum, 2);
    EXPECT_EQ(bodiesOf(api->requests), (std::vector<std::string>{kPageTwo, kPageTwo}));

    // At the end nothing more is asked.
    movra::test::await(controller().loadMore());
    // Still the two requests of page two: with canLoadMore false the call ends without sending.
    EXPECT_EQ(api->requests.size(), 2u);
}

TEST_F(PlanBookListControllerTest, LoadMoreRunsOnceAtATimeAndAFailedPageIsAskedAgain)
{
    answerPage(historyBooks(1, 10), 1);
    opened();
    api->requests.clear();

    // The failing reply is held back, so the first load stays open while the second call is made.
    api->answer(kHistoryPath, failedEnvelope(), true);
    auto first = controller().loadMore();
    // The book request has gone out by the time loadMore() returns, before the task is awaited.
    // The checks below rely on that.
    ASSERT_EQ(api->heldCount(), 1u);
    EXPECT_TRUE(shown().loadingMore);
    // This call must end by itself. If it waited for the first load it could not finish, since the
    // held reply is released further down.
    movra::test::await(controller().loadMore());
    EXPECT_EQ(api->requests.size(), 1u);

    api->release();
    EXPECT_THROW(movra::test::await(std::move(first)), core::ResponseError);
    // A failed page leaves books and pageNo as they were and clears loadingMore. With the flag
    // left set, each later load would be taken for a second one and be ignored.
    const PlanBookListState failed = shown();
    EXPECT_FALSE(failed.loadingMore);
    EXPECT_TRUE(failed.canLoadMore);
    EXPECT_EQ(failed.pageNo, 1);
    EXPECT_EQ(failed.books.size(), 10u);

    answerPage(historyBooks(11, 10), 1);
    movra::test::await(controller().loadMore());
    EXPECT_EQ(shown().books.size(), 20u);
    EXPECT_EQ(shown().pageNo, 2);
    // The requests were cleared after the first page, so these two are the failed try and its
    // repeat. Both ask page 2 because pageNo had stayed at 1.
    EXPECT_EQ(bodiesOf(api->sentTo(kHistoryPath)), (std::vector<std::string>{kPageTwo, kPageTwo}));
}

TEST_F(PlanBookListControllerTest, ARemovalDropsEveryEntryOfThatBook)
{
    // The list is 1, 2, 3, 2. One removal has to take out both entries of book 2.
    Json books = historyBooks(1, 3);
    books.push_back(historyBook(2));
    answerPage(books, 1, Json::array({progressEntry(2, 4), progressEntry(3, 5)}));
    opened();
    const PlanBookHistoryBean second = shown().books[1];

    // The reply is held so that the operating flag can be seen while the request runs.
    api->answer(kRemovePath, okEnvelope(nullptr), true);
    auto removing = controller().removeBook(second);
    EXPECT_TRUE(shown().operating);
    api->release();
    EXPECT_TRUE(movra::test::await(std::move(removing)));

    const PlanBookListState state = shown();
    EXPECT_EQ(bookIdsOf(state.books), (std::vector<qint64>{1, 3}));
    // The counts of the removed book go with it, and those of book 3 stay.
    EXPECT_FALSE(state.progressMap.contains(2));
    EXPECT_TRUE(state.progressMap.contains(3));
    EXPECT_TRUE(state.canLoadMore);
    EXPECT_FALSE(state.operating);
    EXPECT_EQ(bodiesOf(api->sentTo(kRemovePath)), (std::vector<std::string>{R"({"bookId":2,"bookType":1})"}));

    // A refused removal changes nothing but the flag.
    api->answer(kRemovePath, failedEnvelope());
    // state is a copy taken before this call, so the book passed in does not depend on what the
    // controller does to its list.
    EXPECT_THROW(movra::test::await(controller().removeBook(state.books[0])), core::ResponseError);
    EXPECT_EQ(bookIdsOf(shown().books), (std::vector<qint64>{1, 3}));
    EXPECT_FALSE(shown().operating);
}

// The server numbers its pages afresh after a removal: its later books move
// up into the pages already loaded, so the next load asks again from the
// first page not yet wholly listed and adds only the books not listed.
TEST_F(PlanBookListControllerTest, AfterARemovalTheNextPageStartsAtTheFirstBookNotListed)
{
    const auto ids = [](qint64 first, qint64 last) {
        std::vector<qint64> range;
        for (qint64 id = first; id <= last; ++id)
            range.push_back(id);
        return range;
    };
    const auto joined = [](std::vector<qint64> a, const std::vector<qint64> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto booksOf = [](const std::vector<qint64> &bookIds) {
        Json books = Json::array();
        for (const qint64 id : bookIds)
            books.push_back(historyBook(id));
        return books;
    };
    // In each case the page asked is the number of books left, divided by ten and rounded down,
    // plus one. One removed of 10 leaves 9 and asks page 1; one of 20 leaves 19 and asks page 2.
    // With 1 and 9 gone, 18 are left: the server's page 2 is now 13 to 22, of which 13 to 20 are
    // listed, so only 21 and 22 are added. Asking page 3 there would skip those two.
    const struct
    {
        const char *name;
        int pagesLoaded;                // of books 1..10, 11..20
        std::vector<qint64> removed;    // one removal each
        qint64 askedPage;               // by the next load
        std::vector<qint64> served;     // the server's answer to it
        std::vector<qint64> listed;     // afterwards
    } cases[] = {
        {"one of page 1", 1, {2}, 1, joined({1}, ids(3, 11)), joined({1}, ids(3, 11))},
        {"one of page 2", 2, {15}, 2, joined(ids(11, 14), ids(16, 21)), joined(ids(1, 14), ids(16, 21))},
        {"two of page 1 with page 2 loaded", 2, {1, 9}, 2, ids(13, 22), joined(joined(ids(2, 8), ids(10, 20)), ids(21, 22))},
        {"a page's worth", 2, ids(1, 10), 2, ids(21, 30), ids(11, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Replies left from an earlier case must not answer this one.
        api->replies.clear();
        answerPage(historyBooks(1, 10), 1);
        container.invalidate(provider());
        opened();
        if (c.pagesLoaded == 2) {
            answerPage(historyBooks(11, 10), 1);
            movra::test::await(controller().loadMore());
        }
        for (const qint64 id : c.removed) {
            // shown() returns a copy, and binding to its member keeps that whole copy alive to the
            // end of the block. The iterator and the book passed on therefore stay valid while the
            // controller changes its own list.
            const auto &books = shown().books;
            const auto book = std::ranges::find(books, std::optional<qint64>(id), &PlanBookHistoryBean::bookId);
            ASSERT_NE(book, books.end());
            // No reply is queued for the removal, yet it succeeds: the scripted API accepts this
            // request when nothing else was set for it.
            EXPECT_TRUE(movra::test::await(controller().removeBook(*book)));
        }
        api->requests.clear();
        answerPage(booksOf(c.served), 1);
        movra::test::await(controller().loadMore());
        const std::string asked = R"({"pageNo":)" + std::to_string(c.askedPage) + R"(,"pageSize":10})";
        EXPECT_EQ(bodiesOf(api->requests), (std::vector<std::string>{asked, asked}));
        EXPECT_EQ(bookIdsOf(shown().books), c.listed);
        // pageNo becomes the page that was asked, not one more than before. In the first case it
        // is still 1 after this load.
        EXPECT_EQ(shown().pageNo, c.askedPage);

        // That page is whole again: the load after it asks the page after it.
        api->requests.clear();
        answerPage(Json::array(), 2);
        movra::test::await(controller().loadMore());
        // In the first case the list is back at ten books, so page 2 follows. In the others 20 are
        // listed again and page 3 follows.
        const std::string after = R"({"pageNo":)" + std::to_string(c.askedPage + 1) + R"(,"pageSize":10})";
        EXPECT_EQ(bodiesOf(api->sentTo(kHistoryPath)), (std::vector<std::string>{after}));
    }
}

TEST_F(PlanBookListControllerTest, ARemovalWhileAPageLoadsIsCountedForTheLoadAfterIt)
{
    answerPage(historyBooks(1, 10), 1);
    opened();
    // Only the books are held back. The progress request follows them and finds its reply ready.
    api->answer(kHistoryPath, historyPage(historyBooks(11, 10), 1), true);
    api->answer(kProgressPath, progressList(Json::array()));
    auto loading = controller().loadMore();
    ASSERT_EQ(api->heldCount(), 1u);
    // A page load does not block a removal. The flag for loading and the one for a running choice
    // or removal are separate.
    EXPECT_TRUE(movra::test::await(controller().removeBook(shown().books[2])));
    api->release();
    movra::test::await(std::move(loading));
    // Ten books less the removed one, plus the ten of page 2: the late page is added to the list
    // as it is now, not as it was when the load began.
    EXPECT_EQ(shown().books.size(), 19u);

    // Page 2 may have been numbered before or after the removal: asked again.
    api->requests.clear();
    // With book 3 gone the server's second page is 12 to 21. Books 12 to 20 are already listed, so
    // just 21 is added and 19 becomes 20.
    Json served = historyBooks(12, 10);
    answerPage(served, 1);
    movra::test::await(controller().loadMore());
    EXPECT_EQ(bodiesOf(api->sentTo(kHistoryPath)), (std::vector<std::string>{kPageTwo}));
    EXPECT_EQ(shown().books.size(), 20u);
    EXPECT_EQ(shown().books.back().bookId, 21);
}

TEST_F(PlanBookListControllerTest, AChoiceOrRemovalIsIgnoredWhileAnotherRuns)
{
    // Choices and removals share one lock, so all four pairs have to behave alike.
    const struct
    {
        const char *name;
        bool firstRemoves;
        bool secondRemoves;
    } cases[] = {
        {"remove, remove", true, true},
        {"remove, choose", true, false},
        {"choose, choose", false, false},
        {"choose, remove", false, true},
    };
    const auto run = [this](bool removing, const PlanBookHistoryBean &book) {
        return removing ? controller().removeBook(book) : controller().selectBook(book);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->replies.clear();
        answerPage(historyBooks(1, 3), 2);
        container.invalidate(provider());
        opened();
        api->requests.clear();
        const PlanBookListState before = shown();
        api->answer(c.firstRemoves ? kRemovePath : kChoicePath, okEnvelope(nullptr), true);
        auto first = run(c.firstRemoves, before.books[1]);
        ASSERT_EQ(api->heldCount(), 1u);
        // The second call returns false at once and sends nothing; it is not queued behind the
        // first.
        EXPECT_FALSE(movra::test::await(run(c.secondRemoves, before.books[2])));
        EXPECT_EQ(api->requests.size(), 1u);
        api->release();
        EXPECT_TRUE(movra::test::await(std::move(first)));
        EXPECT_FALSE(shown().operating);
        // Once it has ended the next one is sent.
        EXPECT_TRUE(movra::test::await(run(c.secondRemoves, before.books[2])));
        EXPECT_EQ(api->requests.size(), 2u);
    }
}

TEST_F(PlanBookListControllerTest, AChoiceSendsTheBookAndLeavesTheList)
{
    answerPage(historyBooks(1, 2), 2);
    opened();
    const PlanBookListState before = shown();

    EXPECT_TRUE(movra::test::await(controller().selectBook(before.books[1])));
    // The whole state is compared, so currentBookId is still 12 and operating is false again after
    // the choice.
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(bodiesOf(api->sentTo(kChoicePath)), (std::vector<std::string>{R"({"bookId":2,"bookType":1})"}));

    api->answer(kChoicePath, failedEnvelope());
    EXPECT_THROW(movra::test::await(controller().selectBook(before.books[0])), core::ResponseError);
    EXPECT_EQ(shown(), before);
}

TEST_F(PlanBookListControllerTest, ABookWithoutPositiveIdsIsRefusedWithoutARequest)
{
    answerPage(historyBooks(1, 1), 2);
    opened();
    // Both ids must be there and above 0. Each case breaks just one of them and keeps the other
    // valid.
    const struct
    {
        const char *name;
        std::optional<qint64> bookId;
        std::optional<qint64> bookType;
    } cases[] = {
        {"no bookType", 5, std::nullopt},
        {"bookType 0", 5, 0},
        {"no bookId", std::nullopt, 1},
        {"negative bookId", -5, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PlanBookHistoryBean book = PlanBookHistoryBean::fromJson(historyBook(5));
        book.bookId = c.bookId;
        book.bookType = c.bookType;
        for (const bool removing : {true, false}) {
            api->requests.clear();
            try {
                // A plain try is used because the message is checked as well as the type.
                movra::test::await(removing ? controller().removeBook(book) : controller().selectBook(book));
                ADD_FAILURE() << "accepted";
            } catch (const std::logic_error &error) {
                EXPECT_STREQ(error.what(), planBookMissingKeyMessage());
            }
            EXPECT_TRUE(api->requests.empty());
            // A refused book must not leave the flag set, or every later choice and removal would
            // be ignored.
            EXPECT_FALSE(shown().operating);
        }
    }
}

TEST(PlanBookListRulesTest, CountsFallBackToTheBookAndTheCurrentBookIsMatchedByBookId)
{
    PlanBookHistoryBean book;
    book.bookId = 7;
    // Differs from bookId so that the checks at the end show which of the two is compared.
    book.textBookId = 70;
    book.studyNum = 3;
    book.masterNum = 2;
    PlanBookHistoryBean bare;

    PlanHomeLearnDataBean full;
    full.planStudyNum = 9;
    full.masterNum = 8;
    PlanHomeLearnDataBean onlyStudy;
    onlyStudy.studyNum = 40; // not read: learned is planStudyNum

    // Counts are learned, then mastered. The entry's own numbers win; without them the book's 3
    // and 2 are used, and 0 when the book has none either.
    const struct
    {
        const char *name;
        const PlanBookHistoryBean &book;
        const PlanHomeLearnDataBean *progress;
        PlanBookCounts counts;
    } cases[] = {
        {"from the entry", book, &full, {9, 8}},
        {"no entry", book, nullptr, {3, 2}},
        {"an entry without counts", book, &onlyStudy, {3, 2}},
        {"neither", bare, nullptr, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planBookCountsOf(c.book, c.progress), c.counts);
    }

    EXPECT_TRUE(isCurrentPlanBook(book, 7));
    EXPECT_FALSE(isCurrentPlanBook(book, 70));
    EXPECT_FALSE(isCurrentPlanBook(book, std::nullopt));
    // Two absent ids would compare equal as optionals, so this has to be ruled out by itself.
    // Otherwise a book without an id would pass for the current one.
    EXPECT_FALSE(isCurrentPlanBook(bare, std::nullopt));
}

} // namespace
} // namespace movra::features::plan::plan_book_list
