/*
 * Drives the unit study controller through a provider container, with the scripted repository as
 * its server and preferences in a temporary folder. A test arranges the repository and the stored
 * unit, calls settled() to build the controller and wait for its first state, then acts through
 * controller() and reads the result with shown() or value(). Storage and toasts are shared by the
 * whole process, so the fixture sets them up and resets them around each test. The last test needs
 * none of this and checks the prefill conversion on plain word lists.
 */
#include "features/wordbook/unit_study/unit_study_controller.h"

#include "features/wordbook/word_learning/data/book_course_words_prefill.h"

#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/features/wordbook/unit_study/scripted_unit_study_repository.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::unit_study {
namespace {

using fake::RecordedCall;
using fake::ScriptedUnitStudyRepository;
using fake::unitCourse;
using fake::unitWords;
using Answer = fake::ScriptedAnswers::Answer;
using core::AppStorage;
using Repo = ScriptedUnitStudyRepository;

constexpr qint64 kBook = 101;

// A word without autoId appears as 0, so a missing id shows in a comparison instead of being
// skipped.
std::vector<qint64> autoIds(const std::vector<BookCourseWordsListBean> &words)
{
    std::vector<qint64> ids;
    for (const auto &word : words)
        ids.push_back(word.autoId.value_or(0));
    return ids;
}

std::vector<qint64> idRange(qint64 first, int count)
{
    return autoIds(unitWords(first, count));
}

// Lists the arguments in the order the repository records them. The page size of 20 is part of the
// comparison: pageCall(11, 20) stands for book 101, unit 11, size 20, start after autoId 20,
// filter 0.
RecordedCall pageCall(qint64 courseId, qint64 startWordsId = 0, qint64 wordsType = 0)
{
    return {Repo::kWords, {kBook, courseId, 20, startWordsId, wordsType}};
}

// Member order matters: the container's overrides take the repository, so it is declared first,
// and the subscriptions come last so that they are destroyed before the container they listen to.
class UnitStudyControllerTest : public ::testing::Test
{
protected:
    UnitStudyControllerTest()
    {
        // Storage has to exist before a test saves a current book or builds the controller, so it
        // is set up ahead of everything else.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        core::AppToast::resetForTests();
        fake::settableAuthOf(container).signIn(QStringLiteral("sd-1001"));
        // Unit 11 of 21 words, unit 12 of 3, unit 13 of 20.
        repository->courses = {unitCourse(11), unitCourse(12), unitCourse(13)};
        // The sizes sit around the page size of 20: 21 words leave a second page of one, 3 fit in
        // a single page, and 20 fill a page exactly with nothing after it.
        repository->words[11] = unitWords(1, 21);
        repository->words[12] = unitWords(101, 3);
        repository->words[13] = unitWords(201, 20);
    }
    ~UnitStudyControllerTest() override
    {
        // Members outlive the destructor's body, so the listeners are dropped by hand while the
        // storage is still in place.
        subscriptions.clear();
        core::AppToast::resetForTests();
        AppStorage::resetForTests();
    }

    // Stores a book of which only the id is set, enough for the controller to decide whether the
    // remembered unit belongs to the book it shows.
    void currentBook(qint64 id)
    {
        TextbookEnglishBean book;
        book.autoId = id;
        CurrentBookStore::save(book);
    }
    const platform::AsyncNotifierProvider<UnitStudyController> &provider()
    {
        return unitStudyControllerProvider(kBook);
    }
    // The subscription is kept because it holds the controller alive after this returns. Clearing
    // the subscriptions and calling this again builds a new controller with a new init call, which
    // is how the tests make a second visit.
    UnitStudyState settled()
    {
        subscriptions.push_back(container.listen(provider(), [](const platform::AsyncValue<UnitStudyState> &) {}));
        return movra::test::await(container.readFuture(provider()));
    }
    UnitStudyController &controller() { return container.read(provider().notifier()); }
    platform::AsyncValue<UnitStudyState> value() { return container.read(provider()); }
    // Needs a state that has a value; where a failure is expected the tests ask value() for its
    // error instead.
    UnitStudyState shown() { return value().value(); }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }

    QTemporaryDir dir;
    std::shared_ptr<Repo> repository = std::make_shared<Repo>();
    platform::Container container{
        {.overrides = {fake::settableAuth(), wordBookRepositoryProvider.overrideWithValue(repository)}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

// The stored JSON is read leniently: a number, a numeric text and a real cut to its whole part
// (13.7 gives 13) count as an id, while zero, other types and broken JSON count as none. The index
// comes from the unit's place in the list, so 12 gives 1 even when no selectUnitIndex is stored.
TEST_F(UnitStudyControllerTest, TheRememberedUnitOpensOnlyForTheCurrentBook)
{
    const struct
    {
        const char *name;
        qint64 currentBook;
        const char *stored;
        // The fake records an absent courseId as -1, so this can be compared with the recorded
        // argument directly.
        qint64 sentCourseId; // -1: none
        int index;
        bool refetched;
    } cases[] = {
        {"a number", kBook, R"({"selectUnitIndex":1,"selectCourseId":12})", 12, 1, false},
        {"a numeric text", kBook, R"({"selectCourseId":"12"})", 12, 1, false},
        {"a real", kBook, R"({"selectCourseId":13.7})", 13, 2, false},
        {"another book", 7, R"({"selectCourseId":12})", -1, 0, false},
        {"zero", kBook, R"({"selectCourseId":0})", -1, 0, false},
        {"a word", kBook, R"({"selectCourseId":"x"})", -1, 0, false},
        {"a list", kBook, R"({"selectCourseId":[12]})", -1, 0, false},
        {"not JSON", kBook, "{12", -1, 0, false},
        {"a unit gone", kBook, R"({"selectCourseId":99})", 99, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each round so that the first recorded call below is this round's init.
        repository->calls.clear();
        currentBook(c.currentBook);
        WordbookStorage::setStudyUnitList(QString::fromUtf8(c.stored));
        // The server answers a stale unit with another unit's page.
        repository->initPage = c.refetched ? std::optional(repository->pageOf(12, 0, 20)) : std::nullopt;
        const UnitStudyState state = settled();
        // A unit that is gone is still sent, since the controller can tell that 99 does not exist
        // only from the units in the answer.
        EXPECT_EQ(repository->calls.front(), (RecordedCall{Repo::kInit, {kBook, c.sentCourseId}}));
        EXPECT_EQ(state.currentCourseIndex, c.index);
        if (c.refetched) {
            // The init page held unit 12's words while the view falls back to the first unit, so
            // the words of unit 11 have to be asked for; keeping the page would show 101 to 103
            // under the wrong unit.
            EXPECT_EQ(repository->callsTo(Repo::kWords), std::vector{pageCall(11)});
            EXPECT_EQ(autoIds(state.words), idRange(1, 20));
        } else {
            EXPECT_EQ(repository->count(Repo::kWords), 0u);
        }
        EXPECT_EQ(state.coverMode, CoverMode::none);
        EXPECT_EQ(state.filter, BookCourseWordType::all);
        // Ends this visit; with the listener still in place the next round would get the living
        // controller and no init call.
        subscriptions.clear();
    }
}

// Falling back to the first unit normally asks for its words, which takes a courseId. Here the
// first unit has none, so no request can be made and the words of the init answer stay, although
// they are those of unit 12.
TEST_F(UnitStudyControllerTest, AStaleUnitWhoseFirstUnitHasNoCourseIdKeepsTheInitialPage)
{
    currentBook(kBook);
    WordbookStorage::setStudyUnitList(QStringLiteral(R"({"selectCourseId":99})"));
    repository->courses = {unitCourse(std::nullopt, QStringLiteral("Starter")), unitCourse(12)};
    repository->initPage = repository->pageOf(12, 0, 20);
    const UnitStudyState state = settled();
    EXPECT_EQ(repository->count(Repo::kWords), 0u);
    EXPECT_EQ(autoIds(state.words), idRange(101, 3));
    EXPECT_FALSE(state.currentCourse()->courseId);
}

TEST_F(UnitStudyControllerTest, ABookWithoutUnitsIsTheEmptyState)
{
    repository->courses.clear();
    EXPECT_EQ(settled(), UnitStudyState{});
    // With no units even position 0 is past the end, and without a current unit there is nothing
    // to page, so neither call reaches the repository.
    movra::test::await(controller().selectCourse(0));
    movra::test::await(controller().loadMore());
    EXPECT_EQ(repository->count(Repo::kWords), 0u);
}

TEST_F(UnitStudyControllerTest, PagesOfTwentyFollowTheLastAutoIdUntilTheTotal)
{
    // 20 of 21: one more page from the 20th word's autoId.
    UnitStudyState state = settled();
    EXPECT_EQ(state.wordsTotal, 21);
    EXPECT_TRUE(state.hasMore);
    movra::test::await(controller().loadMore());
    // The cursor is the last listed word's autoId, which is 20 here; a page number or a
    // wordsBasicId such as 1020 would not match.
    EXPECT_EQ(repository->callsTo(Repo::kWords), std::vector{pageCall(11, 20)});
    EXPECT_EQ(autoIds(shown().words), idRange(1, 21));
    EXPECT_FALSE(shown().hasMore);
    EXPECT_FALSE(shown().isLoadingMore);

    // 20 of 20: nothing more, and loadMore asks nothing.
    movra::test::await(controller().selectCourse(2));
    EXPECT_EQ(autoIds(shown().words), idRange(201, 20));
    EXPECT_FALSE(shown().hasMore);
    // Counts calls of all kinds, so a request to another path would be noticed too.
    const std::size_t asked = repository->calls.size();
    movra::test::await(controller().loadMore());
    EXPECT_EQ(repository->calls.size(), asked);
}

TEST_F(UnitStudyControllerTest, AbsentTotals)
{
    // The init page without a total counts its words: no further page.
    repository->totals[11] = std::nullopt;
    UnitStudyState state = settled();
    // The repository holds 21 words but sent 20 and no total. The 20 received stand in for the
    // total, so the list counts as complete.
    EXPECT_EQ(state.wordsTotal, 20);
    EXPECT_FALSE(state.hasMore);

    // A later page without a total keeps the previous one for hasMore.
    subscriptions.clear();
    // Removing the entry makes the fake send its own count again, here 45; it is set to nullopt
    // once more after the first page so that only the second page lacks a total.
    repository->totals.clear();
    repository->words[11] = unitWords(1, 45);
    settled();
    EXPECT_EQ(shown().wordsTotal, 45);
    repository->totals[11] = std::nullopt;
    movra::test::await(controller().loadMore());
    // Two pages of 20 make 40 words, still below the remembered 45, so a further page is expected.
    EXPECT_EQ(shown().words.size(), 40u);
    EXPECT_EQ(shown().wordsTotal, 45);
    EXPECT_TRUE(shown().hasMore);

    // A unit switch whose page has no total shows 0.
    repository->totals[12] = std::nullopt;
    movra::test::await(controller().selectCourse(1));
    // Unlike the init page, a switched unit does not fall back to its word count: three words are
    // listed, yet the total is 0 and nothing more is offered.
    EXPECT_EQ(shown().wordsTotal, 0);
    EXPECT_FALSE(shown().hasMore);
}

TEST_F(UnitStudyControllerTest, ASwitchRemembersTheUnitAndClearsTheSelection)
{
    currentBook(kBook);
    settled();
    controller().selectWord(shown().words[3]);
    // Cards are identified by autoId, so the fourth word gives 4 and neither its index 3 nor its
    // wordsBasicId 1004.
    EXPECT_EQ(controller().cards().selectedId(), 4);
    movra::test::await(controller().selectCourse(1));
    EXPECT_FALSE(controller().cards().selectedId());
    EXPECT_EQ(shown().currentCourseIndex, 1);
    // The text is compared as a whole, so key order and spacing count; it has the shape that the
    // first test feeds back as a stored unit.
    EXPECT_EQ(WordbookStorage::studyUnitList(), QStringLiteral(R"({"selectUnitIndex":1,"selectCourseId":12})"));

    // The filter is asked again even when it is the same, with its wire value.
    movra::test::await(controller().changeFilter(BookCourseWordType::all));
    movra::test::await(controller().changeFilter(BookCourseWordType::collected));
    const auto pages = repository->callsTo(Repo::kWords);
    // The first call comes from the switch, the second from choosing the same filter again and the
    // third from the collected filter, which goes out as 5. Each starts from cursor 0 because the
    // list is replaced.
    EXPECT_EQ(pages, (std::vector{pageCall(12), pageCall(12), pageCall(12, 0, 5)}));
    EXPECT_EQ(shown().filter, BookCourseWordType::collected);
    EXPECT_EQ(shown().wordsType(), 5);

    // A position past the units does nothing.
    movra::test::await(controller().selectCourse(3));
    EXPECT_EQ(repository->callsTo(Repo::kWords).size(), 3u);

    // A new visit restores the unit; the filter starts at all.
    subscriptions.clear();
    // The unit comes back because the book was saved as the current one at the start of the test.
    EXPECT_EQ(settled().currentCourseIndex, 1);
    EXPECT_EQ(shown().filter, BookCourseWordType::all);
}

TEST_F(UnitStudyControllerTest, SwitchFailuresBecomeTheStateAndRetryBuildsAgain)
{
    settled();
    // Scripted answers are used up one per call, so this fails the next page request and later
    // ones succeed again.
    repository->answers[Repo::kWords] = {Answer::fail};
    movra::test::await(controller().selectCourse(1));
    EXPECT_TRUE(value().hasError());
    // The failed switch leaves no unit stored, so a later visit would not open a unit whose words
    // never loaded.
    EXPECT_FALSE(WordbookStorage::studyUnitList());

    // Retry goes through the init call again, and with no unit remembered it lands on the first
    // one.
    movra::test::await(controller().retry());
    EXPECT_EQ(shown().currentCourseIndex, 0);

    // A unit without courseId fails before asking.
    repository->courses = {unitCourse(11), unitCourse(std::nullopt)};
    subscriptions.clear();
    settled();
    const std::size_t asked = repository->count(Repo::kWords);
    movra::test::await(controller().selectCourse(1));
    EXPECT_TRUE(value().hasError());
    EXPECT_EQ(repository->count(Repo::kWords), asked);
}

TEST_F(UnitStudyControllerTest, AFailedMarkPutsTheWordBackAndToasts)
{
    repository->words[11][0].collectStatus = 1;
    settled();
    // Copied before the toggle, so it still carries the collected status that makes the controller
    // choose the cancel call.
    const BookCourseWordsListBean collected = shown().words[0];
    repository->answers[Repo::kCancelCollect] = {Answer::hold};
    auto toggling = controller().toggleCollect(collected, 0);
    // The mark changes before the server has answered; holding the call makes this state visible.
    EXPECT_EQ(shown().words[0].collectStatus, 0);
    // A second tap while the first runs is ignored.
    movra::test::await(controller().toggleCollect(shown().words[0], 0));
    // The second tap passes the word as already shown unmarked, so if it got through it would be
    // an add and not a cancel. Both counts are summed to catch either.
    EXPECT_EQ(repository->count(Repo::kAddCollect) + repository->count(Repo::kCancelCollect), 1u);
    // Lets the held call go as a failure, upon which the earlier mark returns and the toast
    // appears.
    repository->release(false);
    movra::test::await(std::move(toggling));
    EXPECT_EQ(shown().words[0].collectStatus, 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("取消收藏异常")});

    // Master on an unmarked word: the add call; a refusal says so.
    repository->answers[Repo::kMaster] = {Answer::fail};
    movra::test::await(controller().toggleMaster(shown().words[1], 1));
    // The server is told the wordsBasicId, 1002 for the second word, and not its autoId 2.
    EXPECT_EQ(repository->callsTo(Repo::kMaster), (std::vector{RecordedCall{Repo::kMaster, {1002}}}));
    EXPECT_EQ(shown().words[1].masterStatus, 0);
    EXPECT_EQ(toasts().back(), QStringLiteral("添加掌握异常"));

    // A word without wordsBasicId cannot be toggled.
    BookCourseWordsListBean idless = shown().words[2];
    idless.wordsBasicId.reset();
    const std::size_t asked = repository->calls.size();
    movra::test::await(controller().toggleCollect(idless, 2));
    EXPECT_EQ(repository->calls.size(), asked);
}

TEST_F(UnitStudyControllerTest, AWordWithoutAutoIdIsMarkedAndPutBackAlone)
{
    // The first three words come without autoId.
    auto words = unitWords(1, 5);
    // With three words lacking the id, finding the toggled one by autoId would also match its
    // neighbours; the index passed along has to settle which one is meant.
    for (std::size_t i = 0; i < 3; ++i)
        words[i].autoId.reset();
    // Given as a ready page because pageOf would leave out the words without autoId.
    repository->initPage = BookCourseWordsListPageBean{.bookCourseWordsListDtoList = words, .wordsTotal = 5};
    const struct
    {
        bool collect;
        const char *path;
    } cases[] = {{true, Repo::kAddCollect}, {false, Repo::kMaster}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // A new visit reloads the list, so the second case starts with unmarked words again.
        subscriptions.clear();
        settled();
        const auto markOf = [&](const BookCourseWordsListBean &word) {
            return c.collect ? word.collectStatus : word.masterStatus;
        };
        repository->answers[c.path] = {Answer::hold};
        auto toggling = c.collect ? controller().toggleCollect(shown().words[1], 1)
                                  : controller().toggleMaster(shown().words[1], 1);
        EXPECT_EQ(markOf(shown().words[1]), 1);
        // Indexes 0 and 2 share the missing autoId with the toggled word, and index 3 is an
        // ordinary word with an id.
        for (const std::size_t other : {0u, 2u, 3u})
            EXPECT_EQ(markOf(shown().words[other]), 0) << other;
        repository->release(false);
        movra::test::await(std::move(toggling));
        // Compares whole words, so the return after the failure must restore the mark and leave
        // the rest of the list as it was.
        EXPECT_EQ(shown().words, words);
    }
}

TEST_F(UnitStudyControllerTest, LateAnswersOfAReplacedListAreDropped)
{
    settled();
    // A page of unit 11 answered after unit 12 is shown.
    repository->answers[Repo::kWords] = {Answer::hold};
    // Not awaited, since the held answer would keep it from finishing; the task is kept and
    // awaited after the release.
    auto paging = controller().loadMore();
    EXPECT_TRUE(shown().isLoadingMore);
    movra::test::await(controller().selectCourse(1));
    // The switch itself ends the loading state, although the old page request is still open.
    EXPECT_FALSE(shown().isLoadingMore);
    repository->release();
    movra::test::await(std::move(paging));
    // The late page held word 21 of unit 11; had it been appended, it would follow 103 here.
    EXPECT_EQ(autoIds(shown().words), idRange(101, 3));

    // Of two switches the later one shows, whichever answers last.
    repository->answers[Repo::kWords] = {Answer::hold};
    // The earlier switch takes the held answer and the later one is answered at once, so the
    // answers arrive in reverse order and the last to arrive must not win.
    auto first = controller().selectCourse(0);
    movra::test::await(controller().selectCourse(2));
    repository->release();
    movra::test::await(std::move(first));
    EXPECT_EQ(shown().currentCourseIndex, 2);
    EXPECT_EQ(autoIds(shown().words), idRange(201, 20));
}

TEST_F(UnitStudyControllerTest, APageAddsNoWordAlreadyListed)
{
    // Page two repeats word 20's wordsBasicId under another autoId.
    auto words = unitWords(1, 22);
    // The word with autoId 21 now shares wordsBasicId 1020 with the word before it. The second
    // page brings 21 and 22, and only 22 is added.
    words[20].wordsBasicId = words[19].wordsBasicId;
    repository->words[11] = words;
    settled();
    movra::test::await(controller().loadMore());
    EXPECT_EQ(autoIds(shown().words), (std::vector<qint64>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                          12, 13, 14, 15, 16, 17, 18, 19, 20, 22}));
}

TEST_F(UnitStudyControllerTest, CoverModeAndWordSelection)
{
    settled();
    controller().selectWord(shown().words[0]);
    // With nothing covered, selecting a card expands it without revealing anything; once a cover
    // mode is on, selecting reveals the card, as checked for the second word below.
    EXPECT_FALSE(controller().cards().isRevealed(1));
    EXPECT_TRUE(controller().cards().isExpanded(1));
    controller().changeCoverMode(CoverMode::coverChinese);
    EXPECT_FALSE(controller().cards().selectedId());
    EXPECT_EQ(shown().coverMode, CoverMode::coverChinese);
    controller().selectWord(shown().words[1]);
    EXPECT_TRUE(controller().cards().isRevealed(2));

    // A retry keeps the card selection.
    movra::test::await(controller().retry());
    // The selection lives outside the state that a retry builds anew, which is why it survives
    // while the cover mode returns to none.
    EXPECT_EQ(controller().cards().selectedId(), 2);
    EXPECT_EQ(shown().coverMode, CoverMode::none);
}

TEST(BookCourseWordsPrefillTest, ThePrefillOfAWordWithEveryWordAsATab)
{
    auto words = unitWords(1, 3);
    words[2].wordsBasicId.reset();
    // Positions -1 and 3 lie outside the three words, and 2 is the word without wordsBasicId,
    // which cannot be the one to learn.
    for (const qint64 index : {-1, 2, 3})
        EXPECT_FALSE(BookCourseWordsPrefillX::toWordLearningPrefill(words, index)) << index;
    const auto prefill = BookCourseWordsPrefillX::toWordLearningPrefill(words, 1);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsIndex, 1);
    // The word without an id cannot be opened itself but still becomes a tab, so tabsIndex keeps
    // matching the position in the list.
    ASSERT_EQ(prefill->tabsList.size(), 3u);
    EXPECT_EQ(prefill->tabsList[2].wordName, QStringLiteral("w3"));
    EXPECT_FALSE(prefill->tabsList[2].wordsBasicId);
    EXPECT_EQ(prefill->word.wordName, QStringLiteral("w2"));
}

} // namespace
} // namespace movra::features::wordbook::unit_study
