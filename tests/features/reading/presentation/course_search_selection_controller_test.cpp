/*
 * Checks the course search and course selection controllers through a provider container whose
 * repository is replaced by a scripted one. The tests set answers, failures and delays on that
 * shared repository, start controller calls, and read back the published state and the recorded
 * calls. Time moves by a fake clock, so a delayed reply arrives when the test advances it; a task
 * kept in a variable can thus be overtaken by a newer call and awaited afterwards. The selection
 * tests must call open() first, since it sets the key through which the controller and its state
 * are found.
 */
#include "features/reading/presentation/search_course_controller.h"
#include "features/reading/presentation/search_course_page.h"
#include "features/reading/presentation/select_course_controller.h"

#include "tests/features/reading/presentation/scripted_reading_repository.h"

#include "tests/support/await_task.h"

#include "core/network/network_error_texts.h"
#include "platform/async/async.h"
#include "platform/http/http_error.h"
#include "platform/state/container.h"

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

using test::await;
using namespace std::chrono_literals;
using reading_test::ScriptedReadingRepository;

TextbookEnglishBean book(qint64 id, qint64 readKindType = 1)
{
    TextbookEnglishBean made;
    made.autoId = id;
    made.readKindType = readKindType;
    made.bookName = QStringLiteral("书 %1").arg(id);
    return made;
}

BookTypeResultBean bookType(qint64 id, std::vector<TextbookEnglishBean> books)
{
    BookTypeResultBean made;
    made.autoId = id;
    made.typeName = QStringLiteral("类 %1").arg(id);
    made.bookList = std::move(books);
    return made;
}

BookStageResultBean secondLevel(qint64 showStatus, std::vector<BookTypeResultBean> types)
{
    BookStageResultBean made;
    made.name = QStringLiteral("L");
    made.showStatus = showStatus;
    made.bookTypeList = std::move(types);
    return made;
}

ReadBookStageResultBean firstLevel(qint64 id, std::optional<qint64> showStatus, std::vector<BookStageResultBean> stages)
{
    ReadBookStageResultBean made;
    made.id = id;
    made.name = QStringLiteral("一级 %1").arg(id);
    made.showStatus = showStatus;
    // The level test expects this 3 in the state for the filled catalogue, against -1 for an empty
    // one.
    made.stageType = 3;
    made.bookStageResults = std::move(stages);
    return made;
}

class CourseControllersTest : public ::testing::Test
{
protected:
    CourseControllersTest()
    {
        // Entry 10: chips shown; 20: its second-level row hidden, chips of
        // its first stage shown; 30: a first stage that hides its chips.
        repository->catalogue.readBookStageResult = std::vector<ReadBookStageResultBean>{
            firstLevel(10, 1, {secondLevel(1, {bookType(1, {book(101), book(102)}), bookType(2, {book(103)})}),
                               secondLevel(1, {bookType(3, {book(104)})})}),
            firstLevel(20, 2, {secondLevel(1, {bookType(4, {book(201)})})}),
            firstLevel(30, std::nullopt, {secondLevel(0, {bookType(5, {book(301)}), bookType(6, {book(302)})})}),
        };
        // Book 2 is the one with readKindType 2, which the deletion test looks for in the recorded
        // call.
        repository->readingList = {book(1, 1), book(2, 2), book(3, 1)};
    }

    // Declaration order matters here. The scoped clock takes the clock and the container takes the
    // repository, so those come first. Members are destroyed in reverse, so the subscriptions end
    // before the container they came from. The constructor body runs after all of them are built,
    // and works because the container shares the repository by pointer.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<ScriptedReadingRepository> repository = std::make_shared<ScriptedReadingRepository>();
    platform::Container container{platform::ContainerOptions{
        .overrides = {readingRepositoryProvider.overrideWithValue(std::shared_ptr<ReadingRepository>(repository))}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

// --- the search

class SearchCourseControllerTest : public CourseControllersTest
{
protected:
    SearchCourseControllerTest()
    {
        subscriptions.push_back(container.listen(searchCourseControllerProvider, [](const SearchCourseState &) {}));
        // The two texts give different categories, 1 against 2, 3 and 4, so the ids tell which
        // search is on show.
        repository->searchAnswers[QStringLiteral("a")] = {bookType(1, {book(1)})};
        repository->searchAnswers[QStringLiteral("ab")] = {bookType(2, {book(2)}), bookType(3, {book(3)}),
                                                           bookType(4, {book(4)})};
    }
    SearchCourseController &controller() { return container.read(searchCourseControllerProvider.notifier()); }
    SearchCourseState shown() { return container.read(searchCourseControllerProvider); }
    // A missing id becomes 0, which matches no scripted category and so fails the comparison
    // instead of throwing.
    std::vector<qint64> categoryIds()
    {
        std::vector<qint64> ids;
        for (const BookTypeResultBean &type : shown().list)
            ids.push_back(type.autoId.value_or(0));
        return ids;
    }
};

TEST_F(SearchCourseControllerTest, AnOlderTextsLateReplyNeverReplacesTheNewerOne)
{
    // Only "a" is delayed. The search for "ab" can finish while the clock stands still, which
    // makes the older search the last to end.
    repository->searchHolds[QStringLiteral("a")] = 50ms;
    auto older = controller().search(QStringLiteral("a"));
    EXPECT_TRUE(shown().loading);
    await(controller().search(QStringLiteral("ab")));
    EXPECT_EQ(categoryIds(), (std::vector<qint64>{2, 3, 4}));
    // Loading is already over although "a" is still held: the flag follows the newest search.
    EXPECT_FALSE(shown().loading);
    clock.advance(50ms);
    // Awaiting the older search lets its late result be handled before the list is checked again.
    await(std::move(older));
    EXPECT_EQ(categoryIds(), (std::vector<qint64>{2, 3, 4}));
    // Both texts reached the repository, so the older reply is discarded on arrival; its request
    // is not held back.
    EXPECT_EQ(repository->searched, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("ab")}));
}

TEST_F(SearchCourseControllerTest, AFailureKeepsTheResultsAndTheNextSearchClearsIt)
{
    await(controller().search(QStringLiteral("ab")));
    // A selection other than 0 is needed, or the later checks could not tell a kept index from a
    // reset one.
    controller().selectTop(2);
    repository->failures["findReadBook"] = std::make_exception_ptr(
        platform::HttpError(platform::HttpErrorKind::connectionError, platform::HttpRequest{}, QStringLiteral("refused")));
    await(controller().search(QStringLiteral("abc")));
    EXPECT_EQ(categoryIds(), (std::vector<qint64>{2, 3, 4}));
    EXPECT_EQ(shown().selectTopIndex, 2);
    EXPECT_EQ(shown().errorMessage, QStringLiteral("网络异常"));
    EXPECT_FALSE(shown().loading);

    repository->failures.clear();
    auto searching = controller().search(QStringLiteral("ab"));
    // Read before the await: the old message goes when the search starts, not when its reply
    // arrives.
    EXPECT_EQ(shown().errorMessage, std::nullopt);
    await(std::move(searching));
    // A new result starts on the first category, also with as many categories.
    EXPECT_EQ(shown().selectTopIndex, 0);
    EXPECT_EQ(categoryIds(), (std::vector<qint64>{2, 3, 4}));
}

TEST_F(SearchCourseControllerTest, TheSelectedCategoryIsClampedAndAFailedSaveIsSwallowed)
{
    // With no results there is no category to point to, so callers must expect null.
    EXPECT_EQ(shown().selectedCategory(), nullptr);
    await(controller().search(QStringLiteral("ab")));
    // Three categories allow the indexes 0 to 2, so 7 lands on the last one, id 4, and -1 below on
    // the first, id 2.
    controller().selectTop(7);
    ASSERT_NE(shown().selectedCategory(), nullptr);
    EXPECT_EQ(shown().selectedCategory()->autoId, 4);
    controller().selectTop(-1);
    EXPECT_EQ(shown().selectedCategory()->autoId, 2);

    // A plain runtime_error, not an HttpError, shows that swallowing is not limited to network
    // failures.
    repository->failures["saveUserRead"] = std::make_exception_ptr(std::runtime_error("down"));
    EXPECT_NO_THROW(await(controller().saveRead(std::nullopt, 5)));
}

TEST_F(SearchCourseControllerTest, ThePageSearchesTheLastTextAfterThePauseAndNothingOnceClosed)
{
    // Held by pointer so that the test can destroy the page in the middle of a pause.
    auto page = std::make_unique<SearchCoursePage>();
    page->setContainer(&container);
    page->textChanged(QStringLiteral("a"));
    clock.advance(100ms);
    page->textChanged(QStringLiteral("ab"));
    clock.advance(100ms);
    page->textChanged(QStringLiteral("abc"));
    // The pause is 300 ms and restarts with each change. "abc" comes 200 ms after "a", so nothing
    // may be sent up to 499 ms, and the search goes out at 500 ms.
    clock.advance(299ms);
    EXPECT_TRUE(repository->searched.empty());
    clock.advance(1ms);
    EXPECT_EQ(repository->searched, (std::vector<QString>{QStringLiteral("abc")}));

    // The empty text is searched too; closing within the pause sends nothing.
    page->textChanged(QString());
    clock.advance(300ms);
    EXPECT_EQ(repository->searched.back(), QString());
    page->textChanged(QStringLiteral("x"));
    clock.advance(200ms);
    page.reset();
    // Runs well past the moment the search for "x" was due, 100 ms after the page closed. The
    // count stays at the two earlier searches.
    clock.advance(500ms);
    EXPECT_EQ(repository->searched.size(), 2u);
}

// --- the selection

class SelectCourseControllerTest : public CourseControllersTest
{
protected:
    const auto &provider(SelectCourseKey key) { return selectCourseControllerProvider(key); }
    // Stores the key for controller() and shown(), starts listening and waits for the first load,
    // so the returned state already has its lists. A later open() moves both helpers to the new
    // key.
    SelectCourseState open(SelectCourseKey key)
    {
        key_ = key;
        subscriptions.push_back(container.listen(provider(key), [](const platform::AsyncValue<SelectCourseState> &) {}));
        return await(container.readFuture(provider(key)));
    }
    SelectCourseController &controller() { return container.read(provider(key_).notifier()); }
    SelectCourseState shown() { return container.read(provider(key_)).value(); }
    static std::vector<qint64> ids(const std::vector<TextbookEnglishBean> &books)
    {
        std::vector<qint64> made;
        for (const TextbookEnglishBean &b : books)
            made.push_back(b.autoId.value_or(0));
        return made;
    }

    SelectCourseKey key_;
};

TEST_F(SelectCourseControllerTest, TheCatalogueLevelsPickTheEntryChipsAndBooks)
{
    const struct
    {
        const char *name;
        // Compared with the first-level ids 10, 20 and 30. Zero or an id not among them falls back
        // to the first entry.
        qint64 kindId;
        // Null means no click. clickClass takes the level, then the index in it: level 1 is the
        // first-level entry, 2 the second-level label, 3 the chip.
        std::function<void(SelectCourseController &)> then;
        int top;
        // An entry without a showStatus counts as 1, as the last row shows: entry 30 has none.
        qint64 showStatus;
        std::size_t chips;
        std::vector<qint64> books;
    } cases[] = {
        {"kindId 0", 0, nullptr, 0, 1, 2, {101, 102}},
        {"a matching kindId", 20, nullptr, 1, 2, 1, {201}},
        {"an unmatched kindId", 99, nullptr, 0, 1, 2, {101, 102}},
        {"a chip", 0, [](SelectCourseController &c) { c.clickClass(3, 1); }, 0, 1, 2, {103}},
        {"the second label", 0, [](SelectCourseController &c) { c.clickClass(2, 1); }, 0, 1, 1, {104}},
        {"a label outside the row", 0, [](SelectCourseController &c) { c.clickClass(2, 5); }, 0, 1, 0, {}},
        // Chips hidden by the second level; its first book type's books show.
        {"a second level not 1", 0, [](SelectCourseController &c) { c.clickClass(1, 2); }, 2, 1, 0, {301}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Several rows share the key {1, 0}. Without invalidating, a click made in one row could
        // carry over into the next.
        container.invalidate(selectCourseControllerProvider);
        subscriptions.clear();
        open({1, row.kindId});
        if (row.then)
            row.then(controller());
        const SelectCourseState state = shown();
        EXPECT_EQ(state.selectTopIndex, row.top);
        EXPECT_EQ(state.showStatus, row.showStatus);
        EXPECT_EQ(state.contentNavList.size(), row.chips);
        EXPECT_EQ(ids(state.contentList), row.books);
        EXPECT_EQ(state.stageType, 3);
        EXPECT_FALSE(state.loadingData);
    }

    // An empty catalogue: nothing selected, the body empty.
    repository->catalogue.readBookStageResult.reset();
    container.invalidate(selectCourseControllerProvider);
    subscriptions.clear();
    const SelectCourseState empty = open({1, 0});
    EXPECT_TRUE(empty.originAllDataList.empty());
    EXPECT_EQ(empty.stageType, -1);
    EXPECT_TRUE(empty.isEmpty());
    // A click has nothing to select here, so the state must stay equal to the one first opened.
    controller().clickClass(1, 0);
    EXPECT_EQ(shown(), empty);
}

TEST_F(SelectCourseControllerTest, TabsLoadTheCatalogueOnceAndTheShelfEachTime)
{
    open({1, 0});
    // Picks the second chip, book 103, so that the end of the round trip can tell a kept choice
    // from the default books 101 and 102.
    controller().clickClass(3, 1);
    await(controller().changeCourseOrShelf(2));
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{1, 2, 3}));
    await(controller().changeCourseOrShelf(1));
    await(controller().changeCourseOrShelf(2));
    // The opening load serves the later returns to tab 1, while both switches to tab 2 ask for the
    // shelf again.
    EXPECT_EQ(repository->count("getReadBookStageAll"), 1);
    EXPECT_EQ(repository->count("loadUserReadingList"), 2);
    await(controller().changeCourseOrShelf(1));
    EXPECT_EQ(shown().contentNavIndex, 1);
    EXPECT_EQ(ids(shown().contentList), (std::vector<qint64>{103}));

    // Opened on the shelf, "添加书籍" loads the catalogue then.
    container.invalidate(selectCourseControllerProvider);
    subscriptions.clear();
    repository->calls.clear();
    EXPECT_FALSE(open({2, 0}).shelfDataLoading);
    EXPECT_EQ(repository->calls, (std::vector<std::string>{"loadUserReadingList"}));
    await(controller().changeCourseOrShelf(1));
    EXPECT_EQ(ids(shown().contentList), (std::vector<qint64>{101, 102}));

    // A value other than 1 or 2 holds the shelf; a tab load sends nothing.
    container.invalidate(selectCourseControllerProvider);
    subscriptions.clear();
    repository->calls.clear();
    EXPECT_EQ(ids(open({5, 0}).shelfList), (std::vector<qint64>{1, 2, 3}));
    await(controller().reload());
    EXPECT_EQ(repository->calls.size(), 1u);
}

TEST_F(SelectCourseControllerTest, AFailedTabLoadKeepsTheListsWithItsMessage)
{
    open({2, 0});
    repository->failures["loadUserReadingList"] = std::make_exception_ptr(std::runtime_error("down"));
    // Unlike refreshShelf(), a failed reload() does not throw; the failure ends up as a message in
    // the state.
    await(controller().reload());
    EXPECT_EQ(shown().errorMessage, QStringLiteral("加载失败，请重试"));
    EXPECT_FALSE(shown().shelfDataLoading);
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{1, 2, 3}));
    repository->failures.clear();
    auto reloading = controller().reload();
    await(std::move(reloading));
    EXPECT_EQ(shown().errorMessage, std::nullopt);

    // A shelf load that ends after a newer tab load publishes nothing.
    repository->holds["loadUserReadingList"] = 50ms;
    // Book 9 marks the stale reply: if the older load were published, the shelf would read 9
    // instead of 1, 2, 3.
    repository->readingList = {book(9)};
    auto older = controller().reload();
    repository->holds.clear();
    // The page was opened on the shelf, so this switch has to load the catalogue and becomes the
    // newer tab load.
    await(controller().changeCourseOrShelf(1));
    clock.advance(50ms);
    await(std::move(older));
    EXPECT_EQ(shown().courseOrShelf, 1);
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(ids(shown().contentList), (std::vector<qint64>{101, 102}));
}

TEST_F(SelectCourseControllerTest, OneRefreshAtATimeAndALateOneIsIgnored)
{
    open({2, 0});
    repository->calls.clear();
    repository->holds["loadUserReadingList"] = 50ms;
    auto first = controller().refreshShelf();
    // Started while the first refresh is still held, so it sends no request of its own, yet its
    // task must still finish when awaited.
    auto second = controller().refreshShelf();
    // Changed after the refresh began: the scripted reply takes the list when the hold ends, so
    // book 9 is what arrives.
    repository->readingList = {book(9)};
    clock.advance(50ms);
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(repository->count("loadUserReadingList"), 1);
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{9}));

    // A refresh that ends after a deletion began changes nothing.
    repository->readingList = {book(7), book(8)};
    auto refreshing = controller().refreshShelf();
    // Marks book 9, the only entry. The deletion is not held, so it finishes first and empties the
    // shelf; books 7 and 8 then arrive too late to be shown.
    controller().deleteShelfItem(0);
    await(controller().confirmDeleteShelfItem());
    EXPECT_TRUE(shown().shelfList.empty());
    clock.advance(50ms);
    await(std::move(refreshing));
    EXPECT_TRUE(shown().shelfList.empty());

    // A failed refresh reaches the caller and keeps the list.
    repository->holds.clear();
    repository->failures["loadUserReadingList"] = std::make_exception_ptr(std::runtime_error("down"));
    // The caller has to handle this exception, as refreshShelf() passes it on.
    EXPECT_THROW(await(controller().refreshShelf()), std::runtime_error);
}

TEST_F(SelectCourseControllerTest, DeletingRemovesTheMarkedEntryOrOnlyClearsTheMark)
{
    open({2, 0});
    controller().deleteShelfItem(1);
    EXPECT_EQ(shown().deleteShelfIndex, 1);
    controller().quitPopupClose();
    EXPECT_EQ(shown().deleteShelfIndex, -1);
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{1, 2, 3}));

    controller().deleteShelfItem(1);
    await(controller().confirmDeleteShelfItem());
    // Index 1 is book(2, 2), so its id and its readKindType both go into the call as 2.
    EXPECT_EQ(repository->deleted, (std::vector<std::pair<qint64, qint64>>{{2, 2}}));
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(shown().deleteShelfIndex, -1);

    repository->failures["deleteUserBookshelf"] = std::make_exception_ptr(std::runtime_error("down"));
    controller().deleteShelfItem(0);
    // A failed deletion does not throw here: the entry stays, and the mark is cleared just as
    // after a success.
    await(controller().confirmDeleteShelfItem());
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(shown().deleteShelfIndex, -1);

    // A mark outside the shelf sends nothing.
    repository->failures.clear();
    controller().deleteShelfItem(9);
    await(controller().confirmDeleteShelfItem());
    // The two calls are the successful deletion and the failed one; index 9 is outside the two
    // remaining entries and adds none.
    EXPECT_EQ(repository->count("deleteUserBookshelf"), 2);
}

TEST_F(SelectCourseControllerTest, ALateDeletionRemovesItsEntryFromTheNewerShelf)
{
    open({2, 0});
    repository->holds["deleteUserBookshelf"] = 50ms;
    // Index 0 is book 1 of kind 1 at this moment. The mark has to be turned into that identity
    // before the shelf changes.
    controller().deleteShelfItem(0);
    auto deleting = controller().confirmDeleteShelfItem();
    // The shelf changes while the deletion runs: book 1 now stands second.
    repository->holds.clear();
    // The removal must match id and readKindType together. By index 0 it would take book 5, and by
    // id alone it would take both entries of book 1.
    repository->readingList = {book(5), book(1, 1), book(1, 2)};
    await(controller().reload());
    clock.advance(50ms);
    await(std::move(deleting));
    EXPECT_EQ(ids(shown().shelfList), (std::vector<qint64>{5, 1}));
    // The survivor is the kind 2 entry, which shows that the right one of the two was removed.
    EXPECT_EQ(shown().shelfList[1].readKindType, 2);
}

} // namespace
} // namespace movra::features::reading
