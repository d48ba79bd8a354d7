/*
 * Runs the controller and page of the book history against a scripted repository inside a provider
 * container. A test fills the repository's books and progress by page number, calls settled() to
 * subscribe and wait for the first page, then acts on the controller or the page. Results are read
 * back through shown(), the recorded calls, the three device keys and the pending toasts. Answers
 * queued in the repository decide whether a later call fails or waits for release(), so they have
 * to be set before the call they are meant for. Storage and toasts are process-wide, which is why
 * the fixture resets them around its tests.
 */
#include "features/wordbook/select_history_textbook/select_history_textbook_controller.h"
#include "features/wordbook/select_history_textbook/select_history_textbook_page.h"

#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"

#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/features/wordbook/select_history_textbook/scripted_history_repository.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::select_history_textbook {
namespace {

using fake::ScriptedHistoryRepository;
using Answer = fake::ScriptedAnswers::Answer;
using core::AppStorage;

// The defaults produce the pair {1, 11}. Passing std::nullopt for both ids makes a book whose
// saved pair falls back to {0, 0}, as the choice test expects.
TextbookEnglishBean historyBook(qint64 id, std::optional<qint64> stageId = 1, std::optional<qint64> typeId = 11)
{
    TextbookEnglishBean book;
    book.autoId = id;
    book.bookName = QStringLiteral("三年级上册 %1").arg(id);
    book.stageId = stageId;
    book.typeId = typeId;
    book.wordsNum = 100;
    return book;
}

// The id is optional because the controller also has to place entries that carry none. Half of
// studyNum, rounded down, becomes masterNum, so 40 gives 20 and the two numbers cannot be mixed up
// unnoticed.
HomeBookInfoBean progressOf(std::optional<qint64> bookId, qint64 studyNum)
{
    HomeBookInfoBean progress;
    progress.bookId = bookId;
    progress.studyNum = studyNum;
    progress.masterNum = studyNum / 2;
    return progress;
}

// Books first..first+count-1.
std::vector<TextbookEnglishBean> bookRange(qint64 first, int count)
{
    std::vector<TextbookEnglishBean> books;
    for (int i = 0; i < count; ++i)
        books.push_back(historyBook(first + i));
    return books;
}

// The progress of those books, but none for `skipped`.
std::vector<HomeBookInfoBean> progressRange(qint64 first, int count, qint64 skipped = -1)
{
    std::vector<HomeBookInfoBean> entries;
    for (int i = 0; i < count; ++i) {
        // With the default of -1 no positive id is left out. progressRange(1, 10, 4) yields nine
        // entries, 1 to 3 and 5 to 10, each with studyNum equal to its book id, so a value filed
        // under the wrong book shows at once.
        if (first + i != skipped)
            entries.push_back(progressOf(first + i, first + i));
    }
    return entries;
}

// A missing id turns into 0 instead of being dropped, so the result keeps the length and order of
// the list.
std::vector<qint64> idsOf(const std::vector<TextbookEnglishBean> &books)
{
    std::vector<qint64> ids;
    for (const auto &book : books)
        ids.push_back(book.autoId.value_or(0));
    return ids;
}

// Member order matters here: the constructor body uses dir and container, and container is built
// from repository, so both dir and repository have to be declared before it.
class SelectHistoryTextbookTest : public ::testing::Test
{
protected:
    SelectHistoryTextbookTest()
    {
        // The preferences file lives in this fixture's own temporary directory, so keys written by
        // one test cannot reach the next.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        core::AppToast::resetForTests();
        fake::settableAuthOf(container).signIn(QStringLiteral("sd-1001"));
    }
    ~SelectHistoryTextbookTest() override
    {
        // Members are still alive in the destructor body, so the listeners go while the container
        // exists and before the storage and toast singletons are reset.
        subscriptions.clear();
        core::AppToast::resetForTests();
        AppStorage::resetForTests();
    }

    SelectHistoryTextbookState settled()
    {
        // The subscription is stored in the fixture, so the provider still has a listener after
        // this method returns. Calling settled() again adds another one.
        subscriptions.push_back(container.listen(selectHistoryTextbookControllerProvider,
                                                 [](const platform::AsyncValue<SelectHistoryTextbookState> &) {}));
        return movra::test::await(container.readFuture(selectHistoryTextbookControllerProvider));
    }
    SelectHistoryTextbookController &controller()
    {
        return container.read(selectHistoryTextbookControllerProvider.notifier());
    }
    // Returns a copy, so a state taken before an action does not change with it. Call settled()
    // first, since this reads the value without waiting for the load.
    SelectHistoryTextbookState shown() { return container.read(selectHistoryTextbookControllerProvider).value(); }
    // Every key a choice writes.
    QStringList deviceKeys() const
    {
        QStringList values;
        for (const char *key : {WordbookStorage::kCurrentBook, WordbookStorage::kUnripeWordIdList,
                                WordbookStorage::kStudyUnitList})
            values << AppStorage::getString(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
        return values;
    }
    void storeDeviceKeys()
    {
        // The seeded values differ from what a successful choice leaves: 555 is no id in the
        // scripted lists, and [7,8] is not the empty list a choice writes. A stray write or a
        // missing one is therefore visible.
        CurrentBookStore::save(historyBook(555), std::vector<qint64>{1, 11});
        AppStorage::setString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList), QStringLiteral("[7,8]"));
        WordbookStorage::setStudyUnitList(QStringLiteral("[{\"unitId\":3}]"));
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }

    QTemporaryDir dir;
    std::shared_ptr<ScriptedHistoryRepository> repository = std::make_shared<ScriptedHistoryRepository>();
    // Only sign-in and the repository are replaced; the controller, the page and the device stores
    // run their real code.
    platform::Container container{
        {.overrides = {fake::settableAuth(), wordBookRepositoryProvider.overrideWithValue(repository)}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

// Whether more pages exist follows the number of books, not of progress entries. Ten books with
// nine entries still allow more, because ten fills the page size, while nine books end the list.
TEST_F(SelectHistoryTextbookTest, FirstPagePairsProgressByItsOwnBookId)
{
    const struct
    {
        const char *name;
        std::vector<TextbookEnglishBean> books;
        std::vector<HomeBookInfoBean> progress;
        bool canLoadMore;
        // Size of the resulting map, which can be smaller than the entry list. In the case without
        // ids, the first entry goes to book 1 by position, the second names book 3, and the third
        // falls on the third book, again 3. So 40 replaces 30 and two keys remain.
        std::size_t entries;
        std::map<qint64, qint64> studied; // samples: book id -> studyNum
    } cases[] = {
        {"a full page", bookRange(1, 10), progressRange(1, 10), true, 10, {{1, 1}, {5, 5}, {10, 10}}},
        // One book has no progress: the page still allows more, the others keep theirs.
        {"nine entries for ten books", bookRange(1, 10), progressRange(1, 10, 4), true, 9, {{3, 3}, {5, 5}, {10, 10}}},
        {"a short page ends the list", bookRange(1, 9), progressRange(1, 9), false, 9, {{9, 9}}},
        {"entries in another order",
         bookRange(1, 2),
         {progressOf(2, 20), progressOf(1, 10)},
         false,
         2,
         {{1, 10}, {2, 20}}},
        {"entries without an id pair by position",
         bookRange(1, 3),
         {progressOf(std::nullopt, 10), progressOf(3, 30), progressOf(std::nullopt, 40)},
         false,
         2,
         {{1, 10}, {3, 40}}},
        {"a later entry of the same book wins", bookRange(1, 2), {progressOf(1, 10), progressOf(1, 11)}, false, 1,
         {{1, 11}}},
        {"empty history", {}, {}, false, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->books[1] = c.books;
        repository->progress[1] = c.progress;
        // The container would otherwise hand out the state built for the previous case;
        // invalidating makes settled() load the newly scripted page.
        container.invalidate(selectHistoryTextbookControllerProvider);
        const SelectHistoryTextbookState state = settled();
        EXPECT_EQ(idsOf(state.bookList), idsOf(c.books));
        EXPECT_EQ(state.canLoadMore, c.canLoadMore);
        EXPECT_EQ(state.pageNo, 1);
        EXPECT_EQ(state.pageSize, 10);
        EXPECT_EQ(state.progressMap.size(), c.entries);
        for (const auto &[bookId, studyNum] : c.studied) {
            // Fatal, because the at() below needs the key to be present.
            ASSERT_TRUE(state.progressMap.contains(bookId)) << bookId;
            EXPECT_EQ(state.progressMap.at(bookId).studyNum, studyNum) << bookId;
        }
    }
}

TEST_F(SelectHistoryTextbookTest, PagesAppendWithARepeatedBookShownTwice)
{
    repository->books[1] = bookRange(1, 10);
    // Book 7 gets no progress here and is missing from the later pages too, so the final check
    // proves that appending pages does not invent an entry for it.
    repository->progress[1] = progressRange(1, 10, 7);
    repository->books[2] = bookRange(11, 10);
    repository->progress[2] = progressRange(11, 10);
    // The last page repeats book 3 with newer progress.
    repository->books[3] = {historyBook(21), historyBook(3), historyBook(22), historyBook(23)};
    repository->progress[3] = {progressOf(21, 1), progressOf(3, 99), progressOf(22, 2), progressOf(23, 3)};
    settled();

    movra::test::await(controller().loadMore());
    EXPECT_EQ(shown().bookList.size(), 20u);
    EXPECT_TRUE(shown().canLoadMore);
    movra::test::await(controller().loadMore());
    const SelectHistoryTextbookState last = shown();
    // Pages of 10, 10 and 4 books add up to 24. The four are fewer than a full page, so they also
    // end the list. Fatal, since the checks below look into the appended data.
    ASSERT_EQ(last.bookList.size(), 24u);
    EXPECT_EQ(std::count_if(last.bookList.begin(), last.bookList.end(),
                            [](const TextbookEnglishBean &b) { return b.autoId == 3; }),
              2);
    // The list keeps both rows of book 3, but the map has one slot per id, so 99 from page three
    // replaces the 3 from page one. Book 15 keeps its value from page two.
    EXPECT_EQ(last.progressMap.at(3).studyNum, 99);
    EXPECT_EQ(last.progressMap.at(15).studyNum, 15);
    EXPECT_FALSE(last.progressMap.contains(7));
    EXPECT_EQ(last.pageNo, 3);
    EXPECT_FALSE(last.canLoadMore);
    EXPECT_FALSE(last.loadingMore);

    // The end of the list asks nothing more; books then progress, page by page.
    movra::test::await(controller().loadMore());
    // Three pages make six calls. The fourth request for a page, made after canLoadMore turned
    // false, adds no seventh.
    const std::vector<fake::RecordedCall> expected = {
        {ScriptedHistoryRepository::kBooks, {1}}, {ScriptedHistoryRepository::kProgress, {1}},
        {ScriptedHistoryRepository::kBooks, {2}}, {ScriptedHistoryRepository::kProgress, {2}},
        {ScriptedHistoryRepository::kBooks, {3}}, {ScriptedHistoryRepository::kProgress, {3}}};
    EXPECT_EQ(repository->calls, expected);
}

TEST_F(SelectHistoryTextbookTest, LoadMoreRunsOnceAtATimeAndRecoversFromAFailure)
{
    repository->books[1] = bookRange(1, 10);
    repository->books[2] = bookRange(11, 10);
    settled();

    // Queued after settled(), so the hold hits the request for page two and not the first page.
    repository->answers[ScriptedHistoryRepository::kBooks] = {Answer::hold};
    auto first = controller().loadMore();
    // The task runs up to the held request before it is awaited, so the flag is already visible
    // here.
    EXPECT_TRUE(shown().loadingMore);
    // This call returns at once although the first is still held. The count stays at two: page one
    // and the held page two.
    movra::test::await(controller().loadMore());
    EXPECT_EQ(repository->count(ScriptedHistoryRepository::kBooks), 2u);
    repository->release(false);
    // The failure reaches the caller as an exception, but the state is still put back in order, as
    // the checks below show.
    EXPECT_THROW(movra::test::await(std::move(first)), core::ResponseError);
    const SelectHistoryTextbookState failed = shown();
    EXPECT_FALSE(failed.loadingMore);
    EXPECT_TRUE(failed.canLoadMore);
    // Page number and books stay as they were, so a retry asks for page two again and does not
    // skip to page three.
    EXPECT_EQ(failed.pageNo, 1);
    EXPECT_EQ(failed.bookList.size(), 10u);

    movra::test::await(controller().loadMore());
    EXPECT_EQ(shown().bookList.size(), 20u);
    EXPECT_EQ(shown().pageNo, 2);
}

TEST_F(SelectHistoryTextbookTest, AChoiceAsksTheServerBeforeWritingTheDevice)
{
    // The third book has neither stage nor type and is the source of the {0, 0} pair. Ids run one
    // ahead of the list index, which the check on index + 1 relies on.
    repository->books[1] = {historyBook(1), historyBook(2, 3, 31), historyBook(3, std::nullopt, std::nullopt)};
    settled();
    storeDeviceKeys();
    const QStringList before = deviceKeys();

    const struct
    {
        const char *name;
        int index;
        std::vector<qint64> classify;
    } cases[] = {
        {"stage and edition", 1, {3, 31}},
        {"neither", 2, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->answers[ScriptedHistoryRepository::kChoice] = {Answer::hold};
        auto choosing = controller().selectBook(c.index);
        EXPECT_TRUE(shown().selecting);
        // With the request still waiting on the server, none of the three keys may have changed.
        // Writing earlier would leave the device ahead of the server if the request failed.
        EXPECT_EQ(deviceKeys(), before);
        repository->release();
        EXPECT_TRUE(movra::test::await(std::move(choosing)));
        EXPECT_FALSE(shown().selecting);
        EXPECT_EQ(CurrentBookStore::read()->autoId, c.index + 1);
        EXPECT_EQ(CurrentBookStore::readClassify(), c.classify);
        // The two lists are cleared in different ways: the unripe words become an empty JSON
        // array, while the unit list is removed and reads back as nothing.
        EXPECT_EQ(AppStorage::getString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList)), QStringLiteral("[]"));
        EXPECT_FALSE(WordbookStorage::studyUnitList());
        // Restores the seeded values so that the next case can be compared with the same snapshot.
        storeDeviceKeys();
    }
}

TEST_F(SelectHistoryTextbookTest, AFailedChoiceLeavesTheDeviceAsItWas)
{
    repository->books[1] = bookRange(1, 3);
    settled();
    storeDeviceKeys();
    const QStringList before = deviceKeys();
    repository->answers[ScriptedHistoryRepository::kChoice] = {Answer::fail};
    EXPECT_THROW(movra::test::await(controller().selectBook(1)), core::ResponseError);
    EXPECT_EQ(deviceKeys(), before);
    // The flag has to drop after a failure as well, since a choice made while it is set is
    // refused.
    EXPECT_FALSE(shown().selecting);
}

TEST_F(SelectHistoryTextbookTest, PageChoiceToastsOnlyForAChoiceThatWasMade)
{
    repository->books[1] = bookRange(1, 3);
    settled();
    SelectHistoryTextbookPage page;
    int wentHome = 0;
    // Takes the place of navigation and counts how often the page asks to leave, which must happen
    // once for a successful choice and not at all for a failed one.
    page.setGoHome([&wentHome]() -> QCoro::Task<void> {
        ++wentHome;
        co_return;
    });
    // The page gets a pointer to the fixture's container. It is a local of the test body, so it is
    // gone before the container is.
    page.setContainer(&container);

    // The first card is the book being studied: nothing at all.
    movra::test::await(page.chooseNow(0));
    EXPECT_EQ(repository->count(ScriptedHistoryRepository::kChoice), 0u);
    EXPECT_TRUE(toasts().isEmpty());

    // A second tap while the first choice runs is refused without a toast.
    repository->answers[ScriptedHistoryRepository::kChoice] = {Answer::hold};
    // Left without await, this choice stays suspended in the held request while the next tap
    // arrives.
    auto first = page.chooseNow(1);
    movra::test::await(page.chooseNow(2));
    EXPECT_EQ(repository->count(ScriptedHistoryRepository::kChoice), 1u);
    EXPECT_TRUE(toasts().isEmpty());
    repository->release();
    movra::test::await(std::move(first));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("选择成功")});
    EXPECT_EQ(wentHome, 1);

    // Removes the success message, so the next comparison sees only what the failed choice adds.
    core::AppToast::resetForTests();
    repository->answers[ScriptedHistoryRepository::kChoice] = {Answer::fail};
    // Unlike selectBook(), which throws, the page turns the failure into a toast and finishes
    // normally, so no exception is expected here.
    movra::test::await(page.chooseNow(2));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("选择失败，请稍后重试")});
    EXPECT_EQ(wentHome, 1);
}

TEST_F(SelectHistoryTextbookTest, PageRowsCarryTheProgressOfTheirBook)
{
    repository->books[1] = {historyBook(1), historyBook(2)};
    // Only the second book has progress. The first row must then show 0 and not borrow the entry
    // by its position.
    repository->progress[1] = {progressOf(2, 40)};
    settled();
    SelectHistoryTextbookPage page;
    page.setContainer(&container);
    const auto &rows = page.books()->rows();
    ASSERT_EQ(rows.size(), 2u);
    // With no book saved on the device, the first row counts as the one being studied because of
    // its place in the list.
    EXPECT_TRUE(rows[0].isCurrent);
    EXPECT_EQ(rows[0].studyNum, 0);
    EXPECT_FALSE(rows[1].isCurrent);
    EXPECT_EQ(rows[1].studyNum, 40);
    EXPECT_EQ(rows[1].masterNum, 20);
    EXPECT_EQ(page.books()->count(), 2);
}

} // namespace
} // namespace movra::features::wordbook::select_history_textbook
