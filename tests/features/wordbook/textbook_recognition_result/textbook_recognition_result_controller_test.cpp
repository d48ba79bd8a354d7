/*
 * Checks how the recognition result gets its candidates, pages through units and words, and sends
 * a choice, with a scripted repository in place of the server. A test first fills the holder of
 * recognized books, then opens the controller's provider for an image address and compares the
 * state with the recorded calls. The hand-over must come first, since the controller looks for
 * candidates while it loads. Held replies let a test act in between, which is how late answers and
 * double taps are tried out. Toasts and device storage are shared by the whole process and are
 * therefore reset around each test.
 */
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_controller.h"
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_page.h"

#include "features/wordbook/select_textbook/recognized_books.h"

#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/features/wordbook/textbook_recognition_result/scripted_recognition_repository.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace movra::features::wordbook::textbook_recognition_result {
namespace {

using fake::RecordedCall;
using fake::ScriptedRecognitionRepository;
using Answer = fake::ScriptedAnswers::Answer;
using core::AppStorage;

const QString kUploaded = QStringLiteral("https://oss.example/search/1.jpg");

// Only the id varies, so tests tell books apart by it alone. The word count of 60 is just the
// book's label; paging goes by the total in each word reply.
TextbookEnglishBean candidate(qint64 id)
{
    TextbookEnglishBean book;
    book.autoId = id;
    book.bookName = QStringLiteral("三年级上册");
    book.typeName = QStringLiteral("启明版");
    book.wordsNum = 60;
    return book;
}

BookCourseBean unit(qint64 courseId)
{
    BookCourseBean course;
    course.courseId = courseId;
    course.courseName = QStringLiteral("Unit %1").arg(courseId);
    return course;
}

// Consecutive ids in ascending order, as the cursor needs them: wordIds(100, 18) gives 100 to 117.
// The count must not be negative, since it is cast to an unsigned size.
std::vector<qint64> wordIds(qint64 first, int count)
{
    std::vector<qint64> ids(static_cast<std::size_t>(count));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// A word without an id becomes 0, which no scripted word uses, so it shows up as a mismatch.
std::vector<qint64> shownIds(const TextbookRecognitionResultState &state)
{
    std::vector<qint64> ids;
    for (const auto &word : state.wordList)
        ids.push_back(word.autoId.value_or(0));
    return ids;
}

// Builds the record to expect for one page of words: book, course, page size 15, cursor, and a
// words type of 0. Cursor 0 asks for the first page.
RecordedCall wordsCall(qint64 bookId, qint64 courseId, qint64 startWordsId = 0)
{
    return {ScriptedRecognitionRepository::kWords, {bookId, courseId, 15, startWordsId, 0}};
}

// Owns a container with a signed-in user and the scripted repository, so tests can talk to the
// controller, the holder and the page through the same providers as the application.
class TextbookRecognitionResultTest : public ::testing::Test
{
protected:
    TextbookRecognitionResultTest()
    {
        // Storage must be set before a store reads it; a file in the temporary folder keeps the
        // tests away from real preferences.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        core::AppToast::resetForTests();
        fake::settableAuthOf(container).signIn(QStringLiteral("sd-1001"));
        // Two candidates: book 1 with units 11 (18 words) and 12 (15 words), book 2 without units.
        repository->units[1] = {unit(11), unit(12)};
        // The sizes are picked around the page of 15: 18 leaves a rest of 3, and 15 ends exactly
        // at the border. Course 0 holds the words of a book that has no units.
        repository->courseWords[11] = wordIds(100, 18);
        repository->courseWords[12] = wordIds(200, 15);
        repository->courseWords[0] = wordIds(300, 3);
    }
    ~TextbookRecognitionResultTest() override
    {
        // Listeners go first, while storage is still set up, so that whatever their release
        // triggers doesn't run after the reset.
        subscriptions.clear();
        core::AppToast::resetForTests();
        AppStorage::resetForTests();
    }

    RecognizedBooks &holder() { return container.read(recognizedBooksProvider.notifier()); }
    void handOver(std::vector<TextbookEnglishBean> books) { holder().set(std::move(books), kUploaded); }
    const platform::AsyncNotifierProvider<TextbookRecognitionResultController> &provider(const QString &url = kUploaded)
    {
        return textbookRecognitionResultControllerProvider(url);
    }
    // Listens before it waits and keeps the subscription in the fixture, so the provider stays in
    // use after this returns and later calls to controller() and shown() meet the same state.
    TextbookRecognitionResultState settled(const QString &url = kUploaded)
    {
        subscriptions.push_back(
            container.listen(provider(url), [](const platform::AsyncValue<TextbookRecognitionResultState> &) {}));
        return movra::test::await(container.readFuture(provider(url)));
    }
    // Fixed to the default address; a test that opens another one has to go through provider(url).
    TextbookRecognitionResultController &controller() { return container.read(provider().notifier()); }
    platform::AsyncValue<TextbookRecognitionResultState> value() { return container.read(provider()); }
    // Only for a state that has loaded. While a book is switching, or after an error, look at
    // value() instead.
    TextbookRecognitionResultState shown() { return value().value(); }
    // Reads the queue without emptying it, so a test that expects just one new message resets the
    // toasts beforehand.
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }
    QStringList deviceKeys() const
    {
        QStringList values;
        for (const char *key : {WordbookStorage::kCurrentBook, WordbookStorage::kUnripeWordIdList,
                                WordbookStorage::kStudyUnitList})
            values << AppStorage::getString(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
        return values;
    }

    // Declared first and so destroyed last, after everything that may still use the preferences
    // file.
    QTemporaryDir dir;
    // The container is given this same object, so a test can change its data or answers while the
    // controller is using it.
    std::shared_ptr<ScriptedRecognitionRepository> repository = std::make_shared<ScriptedRecognitionRepository>();
    platform::Container container{
        {.overrides = {fake::settableAuth(), wordBookRepositoryProvider.overrideWithValue(repository)}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

TEST_F(TextbookRecognitionResultTest, HandedOverCandidatesOpenOnTheFirstUnitWithoutASearch)
{
    handOver({candidate(1), candidate(2)});
    const TextbookRecognitionResultState state = settled();
    EXPECT_EQ(repository->count(ScriptedRecognitionRepository::kSearch), 0u);
    EXPECT_EQ(state.bookList.size(), 2u);
    EXPECT_EQ(state.currentBookIndex, 0);
    EXPECT_EQ(state.tabsList.size(), 2u);
    EXPECT_EQ(state.tabCurrentIndex, 0);
    // The first page holds 100 to 114 out of 18 words, so more can be loaded.
    EXPECT_EQ(shownIds(state), wordIds(100, 15));
    EXPECT_TRUE(state.canLoadmore);
    EXPECT_FALSE(state.isLoadingMore);
    // The whole list is compared, so an extra request or another order fails too: units first,
    // then the words of the first unit.
    const std::vector<RecordedCall> expected = {{ScriptedRecognitionRepository::kUnits, {1}}, wordsCall(1, 11)};
    EXPECT_EQ(repository->calls, expected);
}

TEST_F(TextbookRecognitionResultTest, OnlyAnAddressThisRunUploadedIsSearchedAgain)
{
    // The search finds book 2 while the cases hand over book 1, so an id of 2 proves that the
    // result came from the search.
    repository->found = {candidate(2)};
    const struct
    {
        const char *name;
        std::function<void(RecognizedBooks &)> prepare;
        QString url;
        bool searched;
    } cases[] = {
        {"uploaded, holder cleared",
         [](RecognizedBooks &h) {
             // set() remembers the address as an upload as well, and clear() drops only the books.
             // The address is therefore still searched afterwards.
             h.set({candidate(1)}, kUploaded);
             h.clear();
         },
         kUploaded, true},
        {"uploaded, nothing handed over", [](RecognizedBooks &h) { h.rememberUpload(kUploaded); }, kUploaded, true},
        {"candidates of another photo", [](RecognizedBooks &h) { h.set({candidate(1)}, kUploaded); },
         QStringLiteral("https://oss.example/other.jpg"), false},
        {"an address from a link", [](RecognizedBooks &) {}, QStringLiteral("https://evil.example/x.jpg"), false},
        {"no address", [](RecognizedBooks &) {}, QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both records start empty in each case, so the checks see only its own requests.
        repository->calls.clear();
        repository->searchedUrls.clear();
        c.prepare(holder());
        const TextbookRecognitionResultState state = settled(c.url);
        if (c.searched) {
            EXPECT_EQ(repository->searchedUrls, std::vector<QString>{c.url});
            ASSERT_EQ(state.bookList.size(), 1u);
            EXPECT_EQ(state.bookList.front().autoId, 2);
        } else {
            EXPECT_TRUE(repository->calls.empty());
            // The result is the plain default state, and not even a unit request is sent. For
            // candidates of another photo this also means that their books aren't shown.
            EXPECT_EQ(state, TextbookRecognitionResultState{});
        }
        // The holder remembers uploads, so each case needs a fresh one; otherwise an address noted
        // in one case would still count in the next. The listeners go first, so none is left on
        // the old result.
        subscriptions.clear();
        container.invalidate(recognizedBooksProvider);
    }
}

TEST_F(TextbookRecognitionResultTest, ABookWithoutUnitsAsksForTheWordsOfCourseZero)
{
    handOver({candidate(2)});
    const TextbookRecognitionResultState state = settled();
    EXPECT_TRUE(state.tabsList.empty());
    // The empty unit list doesn't stop the loading: the words are asked for with course id 0, and
    // the scripted three come back as a complete page.
    EXPECT_EQ(repository->callsTo(ScriptedRecognitionRepository::kWords), std::vector{wordsCall(2, 0)});
    EXPECT_EQ(shownIds(state), wordIds(300, 3));
    EXPECT_FALSE(state.canLoadmore);
}

TEST_F(TextbookRecognitionResultTest, PagesOfFifteenFollowTheLastWordsCursor)
{
    handOver({candidate(1)});
    settled();
    // The last shown id, 114, becomes the cursor and brings 115 to 117. With 18 of 18 shown,
    // nothing is left to load.
    movra::test::await(controller().loadMore());
    EXPECT_EQ(shownIds(shown()), wordIds(100, 18));
    EXPECT_FALSE(shown().canLoadmore);
    EXPECT_EQ(repository->callsTo(ScriptedRecognitionRepository::kWords).back(), wordsCall(1, 11, 114));

    // Exactly fifteen of fifteen: nothing more to load, and a load more asks nothing.
    movra::test::await(controller().tabsChange(1));
    EXPECT_EQ(shown().tabCurrentIndex, 1);
    EXPECT_EQ(shownIds(shown()), wordIds(200, 15));
    EXPECT_FALSE(shown().canLoadmore);
    // Neither loading past the end nor choosing the unit already shown may send a request, so the
    // count has to stay the same.
    const std::size_t asked = repository->calls.size();
    movra::test::await(controller().loadMore());
    movra::test::await(controller().tabsChange(1));
    EXPECT_EQ(repository->calls.size(), asked);
}

TEST_F(TextbookRecognitionResultTest, LateRepliesForAUnitOrBookNoLongerShownAreDropped)
{
    handOver({candidate(1), candidate(2)});
    settled();

    // A further page of unit 11 arrives after unit 12 is shown.
    repository->answers[ScriptedRecognitionRepository::kWords] = {Answer::hold};
    // Not awaited, so it stops at the held reply with the loading flag already set. The one
    // scripted answer is used up by it, and the next word request goes through at once.
    auto page = controller().loadMore();
    EXPECT_TRUE(shown().isLoadingMore);
    movra::test::await(controller().tabsChange(1));
    EXPECT_EQ(shownIds(shown()), wordIds(200, 15));
    // The change of unit also ends the loading state of the old page; otherwise the new unit would
    // seem busy until a reply that no longer concerns it.
    EXPECT_FALSE(shown().isLoadingMore);
    // Now words 115 to 117 of unit 11 arrive. Appending them would mix two units, so the list must
    // stay at 200 to 214.
    repository->release();
    movra::test::await(std::move(page));
    EXPECT_EQ(shownIds(shown()), wordIds(200, 15));
    EXPECT_EQ(shown().tabCurrentIndex, 1);

    // A unit of book 1 arrives after book 2 is shown.
    repository->answers[ScriptedRecognitionRepository::kWords] = {Answer::hold};
    // The same race across books: the reply for book 1 is held while book 2 loads its own words,
    // 300 to 302, and a late one must change neither the book nor the list.
    auto tab = controller().tabsChange(0);
    movra::test::await(controller().switchBook(1));
    EXPECT_EQ(shown().currentBookIndex, 1);
    repository->release();
    movra::test::await(std::move(tab));
    EXPECT_EQ(shown().currentBookIndex, 1);
    EXPECT_EQ(shownIds(shown()), wordIds(300, 3));
}

TEST_F(TextbookRecognitionResultTest, SwitchingBookShowsLoadingAndStartsFromTheFirstUnit)
{
    handOver({candidate(1), candidate(2)});
    settled();
    // Leaves the first tab, so that the index of 0 after the switch is a real reset.
    movra::test::await(controller().tabsChange(1));
    repository->answers[ScriptedRecognitionRepository::kUnits] = {Answer::hold};
    // Stops at the held unit list. The state is then loading without an old value, so words of the
    // previous book can't be shown under the new one.
    auto switching = controller().switchBook(1);
    EXPECT_TRUE(value().isLoading());
    EXPECT_FALSE(value().hasValue());
    repository->release();
    movra::test::await(std::move(switching));
    EXPECT_EQ(shown().currentBookIndex, 1);
    EXPECT_EQ(shown().tabCurrentIndex, 0);
    // The candidates outlive the switch, although the state in between had no value.
    EXPECT_EQ(shown().bookList.size(), 2u);

    // Out of range does nothing; a failed unit list is the error state.
    movra::test::await(controller().switchBook(2));
    // With two books the highest index is 1, so 2 is ignored and the shown state stays.
    EXPECT_EQ(shown().currentBookIndex, 1);
    repository->answers[ScriptedRecognitionRepository::kUnits] = {Answer::fail};
    movra::test::await(controller().switchBook(0));
    EXPECT_TRUE(value().hasError());
}

TEST_F(TextbookRecognitionResultTest, LoadMoreWorksAgainAfterAFailedPage)
{
    handOver({candidate(1)});
    settled();
    repository->answers[ScriptedRecognitionRepository::kWords] = {Answer::fail};
    // A failed page is passed on to the caller as an exception, unlike a failed change of unit
    // further down, which returns normally.
    EXPECT_THROW(movra::test::await(controller().loadMore()), core::ResponseError);
    // Both flags must allow another attempt, and the words already shown stay. A loading flag left
    // on would block each later page.
    EXPECT_FALSE(shown().isLoadingMore);
    EXPECT_TRUE(shown().canLoadmore);
    EXPECT_EQ(shownIds(shown()), wordIds(100, 15));

    // The failure was scripted for one call only. The retry uses the same cursor, 114, so the
    // three missing words come in once and without duplicates.
    movra::test::await(controller().loadMore());
    EXPECT_EQ(shownIds(shown()), wordIds(100, 18));

    // A failed unit change leaves the shown unit as it was.
    repository->answers[ScriptedRecognitionRepository::kWords] = {Answer::fail};
    movra::test::await(controller().tabsChange(1));
    // The tab index moves together with its words or not at all, so a failed change can't show
    // unit 12 above the words of unit 11.
    EXPECT_EQ(shown().tabCurrentIndex, 0);
    EXPECT_EQ(shownIds(shown()), wordIds(100, 18));
}

TEST_F(TextbookRecognitionResultTest, AChoiceIsSentOnceAndWritesTheDeviceAfterTheServer)
{
    handOver({candidate(1), candidate(2)});
    settled();
    // Moves to book 2, so the id sent shows that the choice follows the shown book and not simply
    // the first candidate.
    movra::test::await(controller().switchBook(1));
    TextbookRecognitionResultPage page;
    int wentHome = 0;
    // Stands in for the navigation and counts it, so the test needs no router.
    page.setGoHome([&wentHome]() -> QCoro::Task<void> {
        ++wentHome;
        co_return;
    });
    page.setImgUrl(kUploaded);
    page.setContainer(&container);

    // A failure toasts and leaves the device and the holder alone.
    const QStringList before = deviceKeys();
    // The failing attempt comes first and has to leave everything ready for another try.
    repository->answers[ScriptedRecognitionRepository::kChoice] = {Answer::fail};
    movra::test::await(page.addChoiceNow());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("选择失败，请稍后重试")});
    EXPECT_EQ(deviceKeys(), before);
    EXPECT_TRUE(holder().state().books.has_value());

    // Removes the failure message, so that the queue can be checked for being empty while the next
    // choice is pending.
    core::AppToast::resetForTests();
    repository->answers[ScriptedRecognitionRepository::kChoice] = {Answer::hold};
    // The first choice is held at the server. The second call returns while it is pending, without
    // sending anything.
    auto first = page.addChoiceNow();
    movra::test::await(page.addChoiceNow());
    // The failed attempt and the held one make two; a request from the repeated call would make
    // three.
    EXPECT_EQ(repository->count(ScriptedRecognitionRepository::kChoice), 2u);
    // Nothing may be written before the server has agreed, or a later failure would leave the
    // device with a book the server doesn't know as chosen.
    EXPECT_EQ(deviceKeys(), before);
    EXPECT_TRUE(toasts().isEmpty());
    repository->release();
    movra::test::await(std::move(first));
    EXPECT_EQ(repository->callsTo(ScriptedRecognitionRepository::kChoice).back().args, std::vector<qint64>{2});
    // Success replaces the current book and clears what belonged to the former one: the list of
    // unripe words becomes an empty array, and the study units are gone.
    EXPECT_EQ(CurrentBookStore::read()->autoId, 2);
    EXPECT_FALSE(CurrentBookStore::readClassify());
    EXPECT_EQ(AppStorage::getString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList)), QStringLiteral("[]"));
    EXPECT_FALSE(WordbookStorage::studyUnitList());
    EXPECT_FALSE(holder().state().books.has_value());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("选择成功")});
    // Neither the failed attempt nor the ignored second call may lead home.
    EXPECT_EQ(wentHome, 1);
}

TEST_F(TextbookRecognitionResultTest, PageTellsTheFirstAndLastBookAndAnEmptyResultOnce)
{
    handOver({candidate(1), candidate(2)});
    settled();
    TextbookRecognitionResultPage page;
    page.setImgUrl(kUploaded);
    // Set after the address, so that the page knows which result to look at when it gets its
    // providers.
    page.setContainer(&container);

    page.previousBook();
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("已是第一本书")});
    page.nextBook();
    // nextBook only starts the switch, so the test waits for the provider before it reads the
    // index.
    movra::test::await(container.readFuture(provider()));
    EXPECT_EQ(page.state().value.toMap().value(QStringLiteral("currentBookIndex")), 1);
    core::AppToast::resetForTests();
    page.nextBook();
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("已是最后一本书")});

    core::AppToast::resetForTests();
    TextbookRecognitionResultPage empty;
    // The spy has to be connected before the page gets its address and container, as the signal
    // could otherwise be missed.
    QSignalSpy closing(&empty, &TextbookRecognitionResultPage::noBooksFound);
    // Never noted as an upload, so the result is empty without a search, and the page gives one
    // message and asks to be closed.
    empty.setImgUrl(QStringLiteral("https://evil.example/x.jpg"));
    empty.setContainer(&container);
    movra::test::await(container.readFuture(provider(QStringLiteral("https://evil.example/x.jpg"))));
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("暂未找到相关书籍")});
    // With no candidate the choice sends nothing.
    movra::test::await(empty.addChoiceNow());
    EXPECT_EQ(repository->count(ScriptedRecognitionRepository::kChoice), 0u);
    // Still one: the attempt to choose must not announce the empty result a second time.
    EXPECT_EQ(closing.count(), 1);
}

} // namespace
} // namespace movra::features::wordbook::textbook_recognition_result
