/*
 * Runs the wordbook home controller in a provider container with a scripted repository, fake
 * sign-in, a fixed clock and stores in a temporary directory. A typical test signs in, stores a
 * book with the day its catalogue was fetched, and listens to the provider so that it builds. It
 * then compares the requests counted by path with the book shown and the book cached. Scripted
 * answers can be held back and released later, which lets the tests place an account switch, a
 * rebuild, a second refresh or a clear while a request is still on the wire.
 */
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "tests/features/wordbook/word_kit/scripted_word_book_repository.h"
#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/support/await_task.h"

#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "core/user/user_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::ScriptedWordBookRepository;
using Answer = ScriptedWordBookRepository::Answer;
using core::AppStorage;

constexpr const char *kCatalogue = "book/bookStageDataList";
// 2023-11-14 22:13:20 UTC.
constexpr qint64 kNowMs = 1'700'000'000'000;
constexpr qint64 kDayMs = 24 * 3600 * 1000;

// The defaults 3 and 2 differ from each other and from 1, the value used for a missing type, so a
// swapped or replaced type shows up in a comparison.
TextbookEnglishBean homeBook(std::optional<qint64> autoId, std::optional<qint64> bookType = 3,
                             std::optional<qint64> stageType = 2)
{
    TextbookEnglishBean book;
    book.autoId = autoId;
    book.bookName = QStringLiteral("三年级上册");
    book.bookType = bookType;
    book.stageType = stageType;
    return book;
}

// The stage list marks a fetched catalogue: a home built from the stored book alone has none,
// which the first controller test relies on.
BookStageAllBean catalogueWith(TextbookEnglishBean book)
{
    BookStageResultBean stage;
    stage.id = 1;
    stage.name = QStringLiteral("小学");
    BookStageAllBean reply;
    reply.bookStageResultList = std::vector<BookStageResultBean>{stage};
    reply.textbookEnglish = std::move(book);
    reply.topImage = QStringLiteral("https://img/top.png");
    return reply;
}

// A missing type is filled with 1, so homeBook(101, nullopt, 2) gives {101, 1, 2}. The id has no
// such fallback: absent, 0 or negative, it yields no params at all.
TEST(WordbookHomeParams, FromTheBookWithOneForAMissingType)
{
    const struct
    {
        const char *name;
        TextbookEnglishBean book;
        std::optional<WordbookHomeDataParams> params;
    } cases[] = {
        {"both types", homeBook(101, 3, 2), WordbookHomeDataParams{101, 3, 2}},
        {"no book type", homeBook(101, std::nullopt, 2), WordbookHomeDataParams{101, 1, 2}},
        {"no stage type", homeBook(101, 3, std::nullopt), WordbookHomeDataParams{101, 3, 1}},
        {"autoId 0", homeBook(0), std::nullopt},
        {"negative autoId", homeBook(-5), std::nullopt},
        {"no autoId", homeBook(std::nullopt), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordbookHomeParamsOf(c.book), c.params);
    }
}

// The preferences, blob store and toasts are process-wide, so they are installed per test and
// taken down again. The cases looped over inside one test share them, along with the container and
// the repository, which is why the loops clear calls and invalidate or drop the provider
// themselves.
class WordbookHomeControllerTest : public ::testing::Test
{
protected:
    WordbookHomeControllerTest()
    {
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        core::BlobStores::setInstance(&blobs);
        core::AppToast::resetForTests();
        // The lambda reads `served` when it is invoked, so a test can change the book between two
        // requests.
        repository->catalogue = [this] { return catalogueWith(served); };
    }
    ~WordbookHomeControllerTest() override
    {
        // The listener goes first, so that it no longer watches the home while the stores are
        // taken away. The blob store's global pointer refers to a member, which is destroyed only
        // after this body, so it must be cleared here.
        subscription = {};
        core::BlobStores::setInstance(nullptr);
        AppStorage::resetForTests();
        core::AppToast::resetForTests();
    }

    // The account lives in two places, the stored key and the auth provider. The key is written
    // first, so that whatever reacts to the sign-in already reads the new account.
    void signIn(const QString &account)
    {
        AppStorage::setString(QStringLiteral("domain_key"), account);
        fake::settableAuthOf(container).signIn(account);
    }
    // A stored current book and catalogue day (`daysAgo` before today).
    void storeBook(const TextbookEnglishBean &book, qint64 daysAgo)
    {
        CurrentBookStore::save(book);
        // The first ten characters of the ISO text are the date: with daysAgo 1,
        // 2023-11-13T22:13:20Z becomes 2023-11-13.
        const QString day =
            QDateTime::fromMSecsSinceEpoch(kNowMs - daysAgo * kDayMs, QTimeZone::utc()).toString(Qt::ISODate).left(10);
        WordbookStorage::setCatalogFetchedDate(day);
    }
    // Returns the state of this moment, which may still be loading. The new listener is created
    // before the assignment drops the old one, so a provider that is already watched does not lose
    // its last listener in between.
    platform::AsyncValue<WordbookHomeState> watchHome()
    {
        subscription = container.listen(wordbookHomeControllerProvider,
                                        [](const platform::AsyncValue<WordbookHomeState> &) {});
        return container.read(wordbookHomeControllerProvider);
    }
    // Waits for the build to finish, so a held answer that the build depends on has to be released
    // before this is called.
    WordbookHomeState settledHome()
    {
        watchHome();
        return movra::test::await(container.readFuture(wordbookHomeControllerProvider));
    }
    WordbookHomeController &controller() { return container.read(wordbookHomeControllerProvider.notifier()); }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }

    // The declaration order of these members matters. The directory must exist before the blob
    // store that uses it, the clock before its scope, and the repository before the container that
    // is given it as an override. Destruction runs in reverse, so the subscription ends before the
    // container, and the container before what it uses.
    QTemporaryDir dir;
    core::SqliteBlobStore blobs{std::make_shared<core::DatabaseFactory>(dir.path())};
    platform::FakeClock clock{kNowMs};
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<ScriptedWordBookRepository> repository = std::make_shared<ScriptedWordBookRepository>();
    platform::Container container{{.overrides = {fake::settableAuth(),
                                                  wordBookRepositoryProvider.overrideWithValue(repository)}}};
    platform::ProviderSubscription subscription;
    // Differs from the stored 101 used in the tests, so the id shown tells whether the book came
    // from storage or from a fetch.
    TextbookEnglishBean served = homeBook(205);
};

// The stored day decides: if it equals the clock's date, 101 is shown with no request and no stage
// list. One day earlier, a single request brings 205 with its list, replaces the stored book and
// moves the stored day to today.
TEST_F(WordbookHomeControllerTest, AStoredBookOfTodayNeedsNoRequestAndOfYesterdayFetchesAndCaches)
{
    const struct
    {
        const char *name;
        qint64 daysAgo;
        std::size_t catalogueRequests;
        qint64 shownBook;
        bool stageList;
    } cases[] = {
        {"today", 0, 0, 101, false},
        {"yesterday", 1, 1, 205, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        signIn(QStringLiteral("sd-1001"));
        storeBook(homeBook(101), c.daysAgo);
        // The container outlives a case, so without this the second one would be given the state
        // built for the first.
        container.invalidate(wordbookHomeControllerProvider);
        const WordbookHomeState home = settledHome();
        EXPECT_EQ(repository->count(kCatalogue), c.catalogueRequests);
        EXPECT_EQ(home.stage.textbookEnglish->autoId, c.shownBook);
        EXPECT_EQ(home.stage.bookStageResultList.has_value(), c.stageList);
        EXPECT_TRUE(BookCatalogCache::isFetchedToday());
        EXPECT_EQ(CurrentBookStore::read()->autoId, c.shownBook);
    }
}

TEST_F(WordbookHomeControllerTest, AnAccountSwitchDuringTheFetchCachesAndShowsNothingAndLoadsAgain)
{
    signIn(QStringLiteral("sd-1001"));
    // Only the first request is held; the one made after the switch is answered without a release.
    repository->answers[kCatalogue] = {Answer::hold};
    watchHome();
    // With no book or day stored, the build asks for the catalogue at once, and that request must
    // be on the wire before the account changes.
    ASSERT_EQ(repository->held.size(), 1u);

    served = homeBook(333);
    signIn(QStringLiteral("sd-2002"));
    // The old fetch's answer arrives after the switch.
    repository->release();
    const WordbookHomeState home = settledHome();
    // One request for each account. A count of 1 would mean that the old account's answer had been
    // taken for the new one.
    EXPECT_EQ(repository->count(kCatalogue), 2u);
    EXPECT_EQ(home.stage.textbookEnglish->autoId, 333);
    EXPECT_EQ(CurrentBookStore::read()->autoId, 333);
}

TEST_F(WordbookHomeControllerTest, ALateFetchOfARebuiltControllerWritesNoCache)
{
    signIn(QStringLiteral("sd-1001"));
    repository->answers[kCatalogue] = {Answer::hold, Answer::hold};
    watchHome();
    // The provider is still watched, so it builds again while the first build's request stays
    // open. That leaves two held requests, the newest belonging to the current build.
    container.invalidate(wordbookHomeControllerProvider);
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->held.size() == 2u; }));
    repository->releaseNewest();
    EXPECT_EQ(settledHome().stage.textbookEnglish->autoId, 205);
    // The first build's answer comes last, with another book.
    served = homeBook(111);
    repository->release();
    // Gives the late answer a chance to be worked off before the store is checked; otherwise the
    // check could pass merely because it came too early.
    movra::test::await(BookCatalogCache::readCatalog());
    EXPECT_EQ(CurrentBookStore::read()->autoId, 205);
    EXPECT_EQ(container.read(wordbookHomeControllerProvider).value().stage.textbookEnglish->autoId, 205);
}

TEST_F(WordbookHomeControllerTest, TwoRefreshesShareOneFetch)
{
    signIn(QStringLiteral("sd-1001"));
    storeBook(homeBook(101), 0);
    // Today's stored book settles the home without a catalogue request, so the count below starts
    // from 0.
    settledHome();
    repository->answers[kCatalogue] = {Answer::hold};
    // Captured rather than awaited: the answer is held, so waiting for the first refresh here
    // would never reach the second.
    auto first = movra::test::capture(controller().refresh());
    auto second = movra::test::capture(controller().refresh());
    EXPECT_EQ(repository->count(kCatalogue), 1u);
    repository->release();
    ASSERT_TRUE(movra::test::runUntil([&] { return first->done && second->done; }));
    EXPECT_FALSE(first->error || second->error);
    EXPECT_EQ(repository->count(kCatalogue), 1u);
    EXPECT_EQ(container.read(wordbookHomeControllerProvider).value().stage.textbookEnglish->autoId, 205);
    // The sections of the new book were asked again, with its own book type,
    // and the plan book once for both plan sections.
    EXPECT_EQ(repository->count("bookV2/getHomeBookInfo"), 1u);
    EXPECT_EQ(repository->count("userBookPlanUnit/bookPlanStageDataList"), 1u);
}

// With no data to refresh, the refresh relies on a build. After a failure it starts a new one,
// which makes 2 requests; during loading it waits for the one already running, which leaves 1.
TEST_F(WordbookHomeControllerTest, ARefreshWithoutDataWaitsForTheBuildInFlightOrRebuildsAfterAFailure)
{
    const struct
    {
        const char *name;
        Answer first; // the first build's catalogue: failed, or still on the wire
        std::size_t catalogueRequests;
    } cases[] = {
        {"failed", Answer::fail, 2},
        {"loading", Answer::hold, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->held.clear();
        repository->calls.clear();
        signIn(QStringLiteral("sd-1001"));
        // Yesterday's catalogue: the build asks for it.
        storeBook(homeBook(101), 1);
        // In the failed case the second, held answer goes to the rebuild. In the loading case the
        // first build itself is held and the second entry is not used.
        repository->answers[kCatalogue] = {c.first, Answer::hold};
        // The home's first build: nothing watched it until now.
        subscription = {};
        // The provider goes away some time after its last listener, not necessarily at once.
        // Watching it too early would pick up the previous case's state instead of a first build.
        ASSERT_TRUE(movra::test::runUntil([&] { return !container.exists(wordbookHomeControllerProvider); }));
        watchHome();
        if (c.first == Answer::fail) {
            ASSERT_TRUE(movra::test::runUntil([&] { return container.read(wordbookHomeControllerProvider).hasError(); }));
        }
        auto refreshed = movra::test::capture(controller().refresh());
        ASSERT_TRUE(movra::test::runUntil([&] { return !repository->held.empty(); }));
        // The refresh must not report its end while the answer it depends on is still held.
        EXPECT_FALSE(refreshed->done);
        repository->releaseNewest();
        ASSERT_TRUE(movra::test::runUntil([&] { return refreshed->done; }));
        EXPECT_FALSE(refreshed->error);
        // Read right after the refresh has ended: by then the new value must be in place, not
        // still loading.
        const auto &state = container.read(wordbookHomeControllerProvider);
        ASSERT_TRUE(state.hasValue() && !state.isLoading());
        EXPECT_EQ(state.value().stage.textbookEnglish->autoId, 205);
        EXPECT_EQ(repository->count(kCatalogue), c.catalogueRequests);
        // Frees whatever is still held, so that no open request is left behind by the case.
        while (!repository->held.empty())
            repository->release();
    }
}

TEST_F(WordbookHomeControllerTest, TheRefreshAfterAClearAsksAgainWhatWasOnTheWireBeforeIt)
{
    signIn(QStringLiteral("sd-1001"));
    const TextbookEnglishBean book = homeBook(101, 3, 2);
    storeBook(book, 0);
    // The refresh after the clear brings the same book, so its params stay {101, 3, 2}. The
    // sections watched below are keyed by these values and would not be the ones asked again if
    // another book came back.
    served = book;
    settledHome();
    const WordbookHomeDataParams params = wordbookHomeParamsOf(book).value();
    const struct
    {
        const char *name;
        const char *path;
        // Starts what is on the wire when the clear is confirmed; kept until the case ends.
        std::function<std::shared_ptr<void>()> start;
    } cases[] = {
        {"the book's progress", "bookV2/getHomeBookInfo",
         [&] {
             return std::make_shared<platform::ProviderSubscription>(
                 container.listen(wordbookHomeBookInfoProvider(params),
                                  [](const platform::AsyncValue<std::optional<HomeBookInfoBean>> &) {}));
         }},
        {"the course entry", "unit/getBookHaveUnit",
         [&] {
             return std::make_shared<platform::ProviderSubscription>(container.listen(
                 wordbookBookHaveUnitProvider(params.bookId), [](const platform::AsyncValue<BookHaveUnitBean> &) {}));
         }},
        {"the plan book", "userBookPlanUnit/bookPlanStageDataList",
         [&] {
             return std::make_shared<platform::ProviderSubscription>(
                 container.listen(wordbookPlanSelectedBookProvider,
                                  [](const platform::AsyncValue<std::optional<TextbookEnglishBean>> &) {}));
         }},
        {"a pull to refresh", kCatalogue, [&] { return movra::test::capture(controller().refresh()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        // Holds just the request that `start` causes; the repeated one after the clear is
        // answered, so the clear can finish.
        repository->answers[c.path] = {Answer::hold};
        // Keeps the listener or the captured refresh alive until the end of the iteration. A
        // shared_ptr<void> still destroys the object as its real type, so both kinds fit one
        // table.
        const std::shared_ptr<void> before = c.start();
        ASSERT_TRUE(movra::test::runUntil([&] { return repository->held.size() == 1u; }));
        auto clearing = movra::test::capture(controller().clearLearningRecord());
        // Asked again after the clear, and the clear's refresh ends without
        // the answer from before it.
        ASSERT_TRUE(movra::test::runUntil([&] { return clearing->done; }));
        EXPECT_FALSE(clearing->error);
        // One request from before the clear and one after it, with the first still held. For the
        // pull to refresh this means that the clear does not join the running refresh, although
        // two plain refreshes share a fetch.
        EXPECT_EQ(repository->count(c.path), 2u);
        EXPECT_EQ(repository->held.size(), 1u);
        while (!repository->held.empty())
            repository->release();
        // Lets the late answers be worked off here, so that they do not run into the next case's
        // counts.
        movra::test::processPending();
    }
}

// Reading a preference of an unexpected type must act like reading none, for the stored day as
// well as for the account.
TEST_F(WordbookHomeControllerTest, StoredValuesOfAnotherKindCountAsAbsent)
{
    const struct
    {
        const char *name;
        const char *key;
        std::function<void(const QString &)> store;
    } cases[] = {
        {"day as a number", "todayStorageBook", [](const QString &key) { AppStorage::setInt(key, 20231114); }},
        {"day as a list", "todayStorageBook",
         [](const QString &key) { AppStorage::setStringList(key, {QStringLiteral("2023-11-14")}); }},
        {"account as a number", "domain_key", [](const QString &key) { AppStorage::setInt(key, 1001); }},
        {"account as a flag", "domain_key", [](const QString &key) { AppStorage::setBool(key, true); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        signIn(QStringLiteral("sd-1001"));
        storeBook(homeBook(101), 1);
        // Written last, over the valid value. Both day cases carry the clock's own date, so
        // accepting the number or the list as a day would make the catalogue count as fetched
        // today and skip the request expected below.
        c.store(QString::fromLatin1(c.key));
        container.invalidate(wordbookHomeControllerProvider);
        // The build fetches the catalogue as on a day without one, and
        // nothing throws on the way.
        const WordbookHomeState home = settledHome();
        EXPECT_EQ(repository->count(kCatalogue), 1u);
        EXPECT_EQ(home.stage.textbookEnglish->autoId, 205);
        // Only the account cases lose the account: a number or a flag reads as an empty id, while
        // the day cases leave sd-1001 untouched.
        EXPECT_EQ(core::UserStorage::storedDomainId(),
                  QString::fromLatin1(c.key) == u"domain_key" ? QString() : QStringLiteral("sd-1001"));
        // A refresh asks even though the build has just fetched today's catalogue, so the count
        // goes from 1 to 2.
        movra::test::await(controller().refresh());
        EXPECT_EQ(repository->count(kCatalogue), 2u);
    }
}

TEST_F(WordbookHomeControllerTest, ABookWithoutAutoIdRefreshesOnlyThePlanBook)
{
    signIn(QStringLiteral("sd-1001"));
    // An autoId of 0 yields no params, so the sections that are looked up by book have nothing to
    // ask for; the plan book does not depend on them.
    served = homeBook(0);
    settledHome();
    // The plan card shows the plan data, as the page does.
    auto plan = container.listen(wordbookPlanDataProvider, [](const platform::AsyncValue<WordbookPlanData> &) {});
    movra::test::await(container.readFuture(wordbookPlanDataProvider));
    // Cleared after the plan data has loaded, so that its first request is not counted.
    repository->calls.clear();
    movra::test::await(controller().refresh());
    // Nothing is returned here to wait on, so the plan data's future below is what shows that the
    // new request has been answered.
    controller().refreshBookInfo();
    movra::test::await(container.readFuture(wordbookPlanDataProvider));
    EXPECT_EQ(repository->count("bookV2/getHomeBookInfo"), 0u);
    EXPECT_EQ(repository->count("userDailyLearn/getTodayHomeReview"), 0u);
    EXPECT_EQ(repository->count("unit/getBookHaveUnit"), 0u);
    // Once for the refresh, once for refreshBookInfo.
    EXPECT_EQ(repository->count("userBookPlanUnit/bookPlanStageDataList"), 2u);
}

TEST_F(WordbookHomeControllerTest, LoggedOutSectionsAreAbsentWithoutRequestsAndTheCatalogueIsFetched)
{
    // No one signs in here and no day is stored, so the build goes to the catalogue.
    const WordbookHomeState home = settledHome();
    EXPECT_EQ(repository->count(kCatalogue), 1u);
    const auto params = wordbookHomeParamsOf(*home.stage.textbookEnglish).value();
    EXPECT_EQ(movra::test::await(container.readFuture(wordbookHomeBookInfoProvider(params))), std::nullopt);
    EXPECT_EQ(movra::test::await(container.readFuture(wordbookTodayReviewProvider(params))), std::nullopt);
    EXPECT_EQ(movra::test::await(container.readFuture(wordbookPlanDataProvider)), WordbookPlanData{});
    // Still the one catalogue request: reading the three sections above added none.
    EXPECT_EQ(repository->calls.size(), 1u);
}

TEST_F(WordbookHomeControllerTest, AFailedClearShowsItsMessageAndNoRefreshFollows)
{
    signIn(QStringLiteral("sd-1001"));
    storeBook(homeBook(101, 3, 2), 0);
    settledHome();
    // The order of the cases matters. A refused clear leaves book 101 in place for the next case,
    // whereas the refresh after an accepted one brings 205, and a later clear would then no longer
    // be sent for 101.
    const struct
    {
        const char *name;
        Answer answer;
        QStringList toasts;
        std::size_t catalogueRequests;
    } cases[] = {
        {"refused", Answer::fail, {QStringLiteral("服务器繁忙")}, 0},
        {"accepted", Answer::succeed, {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        repository->calls.clear();
        repository->answers["bookV2/clearUserBookLeanInfoV2Post"] = {c.answer};
        movra::test::await(controller().clearLearningRecord());
        // Stops the test before front() is called on an empty list, which would be undefined. The
        // clear has to be the first call, ahead of the refresh that follows when it is accepted.
        ASSERT_FALSE(repository->calls.empty());
        EXPECT_EQ(repository->calls.front(),
                  (fake::RepositoryCall{"bookV2/clearUserBookLeanInfoV2Post", {}, 101, 2}));
        EXPECT_EQ(toasts(), c.toasts);
        // Refused, the message is shown and the catalogue is left alone; accepted, no toast
        // appears and one refresh fetches it.
        EXPECT_EQ(repository->count(kCatalogue), c.catalogueRequests);
    }
}

} // namespace
} // namespace movra::features::wordbook
