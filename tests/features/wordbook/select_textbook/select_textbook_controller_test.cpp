/*
 * Exercises the book selection controller in its normal and its plan mode, from opening on the
 * right tab to sending a choice and searching by photo. The catalogue, the choices and the image
 * search come from a scripted repository, and the upload is a lambda that records the path it
 * gets. Preferences and the blob store are real but live in a temporary directory, so the tests
 * can check what reaches the device and in which order compared with the server. A usual test
 * scripts the repository, calls settled() for a mode, acts through controller() and compares
 * shown(), the recorded calls and the device keys.
 */
#include "features/wordbook/select_textbook/recognized_books.h"
#include "features/wordbook/select_textbook/select_textbook_controller.h"

#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"

#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/features/wordbook/select_textbook/scripted_catalogue_repository.h"
#include "tests/support/await_task.h"

#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::ScriptedCatalogueRepository;
using Answer = ScriptedCatalogueRepository::Answer;
using core::AppStorage;

// These must equal the paths the scripted repository records. With a different spelling, a queued
// answer would not be picked up and count() would return 0.
constexpr const char *kFetch = "book/bookStageDataList";
constexpr const char *kChoice = "userBook/addChoice";
constexpr const char *kPlanChoice = "userBookPlanUnit/addChoice";

// Stage and type ids are absent by default, because in normal mode the tab comes from the saved
// pair; the plan tests pass them in.
TextbookEnglishBean catalogueBook(std::optional<qint64> autoId, std::optional<qint64> stageType = 1,
                                  std::optional<qint64> stageId = std::nullopt,
                                  std::optional<qint64> typeId = std::nullopt)
{
    TextbookEnglishBean book;
    book.autoId = autoId;
    book.bookName = QStringLiteral("三年级上册");
    book.stageType = stageType;
    book.stageId = stageId;
    book.typeId = typeId;
    return book;
}

// The single book of an edition has ten times its id, so edition 102 holds book 1020. An edition
// without an id gets book 0.
BookTypeResultBean edition(std::optional<qint64> autoId, const char *name)
{
    BookTypeResultBean type;
    type.autoId = autoId;
    type.typeName = QString::fromUtf8(name);
    type.bookList = std::vector<TextbookEnglishBean>{catalogueBook(autoId.value_or(0) * 10)};
    return type;
}

// No edition list and an empty one are different inputs, std::nullopt against an empty vector, and
// the catalogue contains both.
BookStageResultBean stage(qint64 id, const char *name, std::optional<std::vector<BookTypeResultBean>> editions,
                          qint64 stageType = 1)
{
    BookStageResultBean result;
    result.id = id;
    result.name = QString::fromUtf8(name);
    result.stageType = stageType;
    result.bookTypeList = std::move(editions);
    return result;
}

// 三年级 with two editions, the own books without editions, 四年级 whose
// second edition has no id, and 五年级 with an empty edition list.
BookStageAllBean sampleCatalogue()
{
    BookStageAllBean reply;
    // The position in this list is the tab index: stage 10 is tab 0, stage 20 tab 1, stage 30 tab
    // 2 and stage 40 tab 3. The tables below depend on that order.
    reply.bookStageResultList = std::vector<BookStageResultBean>{
        stage(10, "三年级", std::vector{edition(101, "启明版"), edition(102, "远航版")}),
        stage(20, "我的书", std::nullopt, 2),
        stage(30, "四年级", std::vector{edition(301, "启明版"), edition(std::nullopt, "无号版")}),
        stage(40, "五年级", std::vector<BookTypeResultBean>{}),
    };
    reply.topImage = QStringLiteral("https://img.example/top.png");
    return reply;
}

// The container's overrides use repository and uploaded, and the blob store opens its database
// under dir, so those members are declared before the ones that need them.
class SelectTextbookControllerTest : public ::testing::Test
{
protected:
    SelectTextbookControllerTest()
    {
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        // Only the address of the member is handed over, so the destructor has to take it back
        // before blobs is destroyed.
        core::BlobStores::setInstance(&blobs);
        repository->catalogue = sampleCatalogue();
        repository->planCatalogue = sampleCatalogue();
        // Stands for the signed-in account as far as caching is concerned. One test changes this
        // key during a fetch to act as an account switch.
        AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1001"));
        fake::settableAuthOf(container).signIn(QStringLiteral("sd-1001"));
    }
    ~SelectTextbookControllerTest() override
    {
        subscriptions.clear();
        core::BlobStores::setInstance(nullptr);
        AppStorage::resetForTests();
    }

    // The type selects a separate provider: an empty string is the normal mode and "plan" the plan
    // mode, each with its own state.
    const platform::AsyncNotifierProvider<SelectTextbookController> &provider(const QString &type)
    {
        return selectTextbookControllerProvider(type);
    }
    SelectTextbookState settled(const QString &type = {})
    {
        subscriptions.push_back(
            container.listen(provider(type), [](const platform::AsyncValue<SelectTextbookState> &) {}));
        return movra::test::await(container.readFuture(provider(type)));
    }
    SelectTextbookController &controller(const QString &type = {})
    {
        return container.read(provider(type).notifier());
    }
    SelectTextbookState shown(const QString &type = {}) { return container.read(provider(type)).value(); }
    // Watches the home controller and counts its changes from now on.
    std::shared_ptr<int> watchHome()
    {
        auto changes = std::make_shared<int>(0);
        // This first listener only keeps the home provider in use while it loads. The counting one
        // follows after the await, so the initial load is not counted as a change.
        subscriptions.push_back(container.listen(wordbookHomeControllerProvider,
                                                 [changes](const platform::AsyncValue<WordbookHomeState> &) {}));
        movra::test::await(container.readFuture(wordbookHomeControllerProvider));
        subscriptions.push_back(container.listen(
            wordbookHomeControllerProvider,
            [changes](const platform::AsyncValue<WordbookHomeState> &) { ++*changes; }));
        // The counter is shared with the listener, so it stays valid for both sides however long
        // either lives.
        return changes;
    }
    // Every key a choice may touch.
    QStringList deviceKeys() const
    {
        // The order is part of the contract: the plan test replaces index 2, the unit list, in an
        // expected snapshot.
        QStringList values;
        for (const char *key : {WordbookStorage::kCurrentBook, WordbookStorage::kUnripeWordIdList,
                                WordbookStorage::kStudyUnitList})
            values << AppStorage::getString(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
        return values;
    }
    void storeDeviceKeys()
    {
        // None of these values equals what a successful choice writes in the tests below, so both
        // an unwanted write and a missing one can be seen.
        CurrentBookStore::save(catalogueBook(555), std::vector<qint64>{10, 101});
        AppStorage::setString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList), QStringLiteral("[7,8]"));
        WordbookStorage::setStudyUnitList(QStringLiteral("[{\"unitId\":3}]"));
    }

    QTemporaryDir dir;
    core::SqliteBlobStore blobs{std::make_shared<core::DatabaseFactory>(dir.path())};
    std::shared_ptr<ScriptedCatalogueRepository> repository = std::make_shared<ScriptedCatalogueRepository>();
    QStringList uploaded;
    platform::Container container{{.overrides = {
        fake::settableAuth(), wordBookRepositoryProvider.overrideWithValue(repository),
        bookSearchUploadProvider.overrideWithValue([this](QString path) -> QCoro::Task<QString> {
            // Keeps the path so the test can check what was handed to the uploader; the fixed
            // address returned below is then followed through the search.
            uploaded << path;
            co_return QStringLiteral("https://oss.example/search/1.jpg");
        })}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

TEST_F(SelectTextbookControllerTest, OpensOnTheTabAndEditionOfTheCurrentBook)
{
    // The saved pair is {stage id, edition id} and counts only when it has exactly two entries.
    // {30, 301} finds tab 2, edition 0. {77, 101} falls back to tab 0 because its stage is
    // unknown, even though edition 101 exists.
    const struct
    {
        const char *name;
        std::optional<std::vector<qint64>> pair;
        int tab;
        int edition;
    } cases[] = {
        {"stage and edition match", std::vector<qint64>{30, 301}, 2, 0},
        {"second edition", std::vector<qint64>{10, 102}, 0, 1},
        {"edition matches none", std::vector<qint64>{30, 999}, 2, 0},
        {"stage without editions", std::vector<qint64>{20, 20}, 1, 0},
        {"stage matches none", std::vector<qint64>{77, 101}, 0, 0},
        {"pair of one", std::vector<qint64>{30}, 0, 0},
        {"pair of three", std::vector<qint64>{30, 301, 1}, 0, 0},
        {"no pair", std::nullopt, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Saved before the invalidation, so the rebuilt controller reads this case's pair.
        CurrentBookStore::save(catalogueBook(3010), c.pair);
        container.invalidate(provider({}));
        const SelectTextbookState state = settled();
        EXPECT_EQ(state.tabCurrentIndex, c.tab);
        EXPECT_EQ(state.activeIndex, c.edition);
        // The marked book comes from the stored book itself, so it stays 3010 even when the pair
        // matches no tab.
        EXPECT_EQ(state.selectAutoId, 3010);
        EXPECT_FALSE(state.selecting || state.isLoading || state.errorMessage);
    }
}

TEST_F(SelectTextbookControllerTest, PlanModeRestoresByTheStageTypeOfThePlanBook)
{
    // In plan mode the tab comes from the book's stage type and ids. Type 1 uses stage and
    // edition, so {10, 102} opens edition 1. Type 2 uses the stage alone, so the same ids open
    // edition 0. Other types or none open the first tab.
    const struct
    {
        const char *name;
        std::optional<TextbookEnglishBean> planBook;
        int tab;
        int edition;
    } cases[] = {
        {"textbook", catalogueBook(3020, 1, 30, 999), 2, 0},
        {"textbook second edition", catalogueBook(1020, 1, 10, 102), 0, 1},
        {"own book", catalogueBook(2001, 2, 20, 0), 1, 0},
        {"own book, edition ignored", catalogueBook(2002, 2, 10, 102), 0, 0},
        {"other stage type", catalogueBook(3001, 3, 30, 301), 0, 0},
        {"no stage type", catalogueBook(3002, std::nullopt, 30, 301), 0, 0},
        // Missing ids count as 0: no stage has that id.
        {"no ids", catalogueBook(3003, 1), 0, 0},
        {"no plan book", std::nullopt, 0, 0},
    };
    const QString plan = QStringLiteral("plan");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The plan book arrives with the catalogue reply and not from the device, so changing the
        // reply and invalidating is enough for each case.
        repository->planCatalogue.textbookEnglish = c.planBook;
        container.invalidate(provider(plan));
        const SelectTextbookState state = settled(plan);
        EXPECT_EQ(state.tabCurrentIndex, c.tab);
        EXPECT_EQ(state.activeIndex, c.edition);
        EXPECT_EQ(state.selectAutoId, c.planBook ? c.planBook->autoId : std::nullopt);
    }
    // The plan catalogue is never cached.
    EXPECT_TRUE(movra::test::await(BookCatalogCache::readCatalog()).empty());
    EXPECT_EQ(repository->count(kFetch), 0u);
}

TEST_F(SelectTextbookControllerTest, TabsShowTheirFirstEditionAndChipsAreNotChecked)
{
    SelectTextbookState state = settled();
    // One entry per tab: 0 where a first edition exists, -1 where the edition list is missing or
    // empty.
    EXPECT_EQ(state.filterSelectList, (std::vector<int>{0, -1, 0, -1}));
    EXPECT_EQ(state.topImage, QStringLiteral("https://img.example/top.png"));
    // The steps build on each other, so their order matters. A chip index is stored unchecked,
    // which is why 9 stays, while a tab outside 0 to 3 changes nothing. A valid tab puts the
    // edition back to 0, as the return to the first tab shows.
    const struct
    {
        const char *step;
        std::function<void(SelectTextbookController &)> action;
        int tab;
        int edition;
    } steps[] = {
        {"chip 1", [](auto &c) { c.selectFilter(1); }, 0, 1},
        {"tab without editions", [](auto &c) { c.selectTab(1); }, 1, 0},
        {"chip far out", [](auto &c) { c.selectFilter(9); }, 1, 9},
        {"negative tab ignored", [](auto &c) { c.selectTab(-1); }, 1, 9},
        {"tab past the end ignored", [](auto &c) { c.selectTab(4); }, 1, 9},
        {"back to the first tab", [](auto &c) { c.selectTab(0); }, 0, 0},
        {"empty edition list", [](auto &c) { c.selectTab(3); }, 3, 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.action(controller());
        state = shown();
        EXPECT_EQ(state.tabCurrentIndex, s.tab);
        EXPECT_EQ(state.activeIndex, s.edition);
        EXPECT_EQ(state.tabList.size(), 4u);
    }
}

TEST_F(SelectTextbookControllerTest, ACachedCatalogueIsUsedAndAnEmptyOneFetchedAndSaved)
{
    const struct
    {
        const char *name;
        bool cached;
        std::size_t fetches;
    } cases[] = {{"empty cache", false, 1}, {"full cache", true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Calls pile up across cases; clearing them makes the fetch count belong to this case
        // alone.
        repository->calls.clear();
        if (c.cached) {
            movra::test::await(BookCatalogCache::save(sampleCatalogue(), {}));
        } else {
            // Deletes the stored catalogue, so the load must miss the cache, fetch once and save
            // the reply.
            movra::test::await(blobs.remove(QString::fromLatin1(BookCatalogCache::kBlobKey)));
        }
        container.invalidate(provider({}));
        const SelectTextbookState state = settled();
        EXPECT_EQ(repository->count(kFetch), c.fetches);
        EXPECT_EQ(state.tabList.size(), 4u);
        EXPECT_EQ(state.topImage, QStringLiteral("https://img.example/top.png"));
        // True for both cases: the fetched catalogue has been written back by the time the state
        // is ready, and the cached one is still there.
        EXPECT_EQ(movra::test::await(BookCatalogCache::readCatalog()).size(), 4u);
    }
    // The catalogue save leaves the current book alone.
    EXPECT_FALSE(CurrentBookStore::read());
}

TEST_F(SelectTextbookControllerTest, ALoadOutlivedByAnAccountSwitchCachesNothing)
{
    repository->answers[kFetch] = {Answer::hold};
    // settled() would wait for a fetch that is being held, so the subscription is made by hand to
    // start the load.
    subscriptions.push_back(container.listen(provider({}), [](const platform::AsyncValue<SelectTextbookState> &) {}));
    // The request is not sent immediately, so the event loop has to run until it is held. Only
    // then does the switch below fall inside the fetch.
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->held.size() == 1u; }));
    AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-2002"));
    repository->release();
    // The page still gets the catalogue it asked for.
    EXPECT_EQ(movra::test::await(container.readFuture(provider({}))).tabList.size(), 4u);
    EXPECT_TRUE(movra::test::await(BookCatalogCache::readCatalog()).empty());
    // The fetch date and the top image must be left out along with the catalogue; otherwise the
    // new account would find traces of the old account's load.
    EXPECT_FALSE(WordbookStorage::catalogFetchedDate());
    EXPECT_FALSE(WordbookStorage::catalogTopImage());
}

TEST_F(SelectTextbookControllerTest, AChoiceIsSentFirstThenSavedWithItsPair)
{
    // The saved pair starts with topId and continues with the edition's id. Where there is no
    // edition, the edition has no id or the index is past the end, the stage id is used twice, as
    // in {30, 30}. A book without an id is sent as 0 but stored without one.
    const struct
    {
        const char *name;
        int tab;
        TextbookEnglishBean book;
        int classifyIndex;
        qint64 topId;
        qint64 sentId;
        std::vector<qint64> pair;
    } cases[] = {
        {"second edition", 0, catalogueBook(1020), 1, 10, 1020, {10, 102}},
        {"stage without editions", 1, catalogueBook(2001, 2), -1, 20, 2001, {20, 20}},
        {"edition without id", 2, catalogueBook(3030), 1, 30, 3030, {30, 30}},
        {"index past the editions", 2, catalogueBook(3031), 5, 30, 3031, {30, 30}},
        {"book without id", 0, catalogueBook(std::nullopt), 0, 10, 0, {10, 101}},
    };
    settled();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storeDeviceKeys();
        repository->calls.clear();
        const auto homeChanges = watchHome();
        // Opens the tab whose stage has the id topId, so the edition index and the stage refer to
        // the same list.
        controller().selectTab(c.tab);
        EXPECT_TRUE(movra::test::await(controller().selectBook(c.book, c.classifyIndex, c.topId)));
        // Comparing the whole record also proves that exactly one request went out, on the normal
        // path and without a book type.
        EXPECT_EQ(repository->calls, (std::vector<fake::CatalogueCall>{{kChoice, c.sentId}}));
        EXPECT_EQ(CurrentBookStore::read(), c.book);
        EXPECT_EQ(CurrentBookStore::readClassify(), c.pair);
        EXPECT_EQ(AppStorage::getString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList)),
                  QStringLiteral("[]"));
        EXPECT_FALSE(WordbookStorage::studyUnitList());
        EXPECT_EQ(shown().selectAutoId, c.book.autoId);
        EXPECT_FALSE(shown().selecting);
        // A successful choice has to reach the home screen too; how many updates that takes is
        // left open.
        EXPECT_GT(*homeChanges, 0);
        // Keeps the subscription from settled() and drops the two that watchHome() added, so
        // listeners do not pile up from case to case.
        subscriptions.resize(1);
    }
}

TEST_F(SelectTextbookControllerTest, APlanChoiceSendsDefaultsAndOnlyDropsTheUnitList)
{
    // A missing id is sent as 0 and a missing stage type as 1.
    const struct
    {
        const char *name;
        TextbookEnglishBean book;
        qint64 bookId;
        qint64 bookType;
    } cases[] = {
        {"both known", catalogueBook(2001, 2), 2001, 2},
        {"no stage type", catalogueBook(1010, std::nullopt), 1010, 1},
        {"no id", catalogueBook(std::nullopt, 2), 0, 2},
    };
    const QString plan = QStringLiteral("plan");
    settled(plan);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storeDeviceKeys();
        QStringList expected = deviceKeys();
        // Index 2 is the unit list, the one key a plan choice removes. The current book and the
        // unripe words must survive, because the plan has its own book.
        expected[2] = QStringLiteral("<none>");
        repository->calls.clear();
        EXPECT_TRUE(movra::test::await(controller(plan).selectBook(c.book, -1, 20)));
        EXPECT_EQ(repository->calls, (std::vector<fake::CatalogueCall>{{kPlanChoice, c.bookId, c.bookType}}));
        EXPECT_EQ(deviceKeys(), expected);
        EXPECT_EQ(shown(plan).selectAutoId, c.book.autoId);
    }
}

TEST_F(SelectTextbookControllerTest, AFailedChoiceLeavesTheDeviceAndTheHomeAsTheyWere)
{
    const struct
    {
        const char *name;
        QString type;
        const char *path;
    } cases[] = {{"normal", QString(), kChoice}, {"plan", QStringLiteral("plan"), kPlanChoice}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the choice and compared as a whole afterwards, so the check covers the
        // selecting flag and the marked book along with the rest of the state.
        const SelectTextbookState before = settled(c.type);
        storeDeviceKeys();
        const QStringList keys = deviceKeys();
        // Counting starts after the home state has loaded, so a count of 0 at the end means the
        // failed choice did not touch it.
        const auto homeChanges = watchHome();
        repository->answers[c.path] = {Answer::fail};
        EXPECT_THROW(movra::test::await(controller(c.type).selectBook(catalogueBook(1020), 1, 10)),
                     core::ResponseError);
        EXPECT_EQ(deviceKeys(), keys);
        EXPECT_EQ(shown(c.type), before);
        EXPECT_EQ(*homeChanges, 0);
    }
}

TEST_F(SelectTextbookControllerTest, ASecondChoiceWhileOneRunsIsRefused)
{
    settled();
    repository->answers[kChoice] = {Answer::hold};
    // Starts the choice and collects its outcome in an object the test can poll, so the test goes
    // on while the request is held.
    auto first = movra::test::capture(controller().selectBook(catalogueBook(1010), 0, 10));
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->held.size() == 1u; }));
    EXPECT_TRUE(shown().selecting);

    // The second choice is turned down with false and not an exception. It sends no request and
    // must not clear the flag that belongs to the first.
    EXPECT_FALSE(movra::test::await(controller().selectBook(catalogueBook(1020), 1, 10)));
    EXPECT_EQ(repository->count(kChoice), 1u);
    EXPECT_TRUE(shown().selecting);
    // Nothing is on the device yet, since saving waits for the server's answer.
    EXPECT_FALSE(CurrentBookStore::read());

    repository->release();
    ASSERT_TRUE(movra::test::runUntil([&] { return first->done; }));
    EXPECT_EQ(first->value, true);
    // The saved book is the first choice, so the refused 1020 left no trace.
    EXPECT_EQ(CurrentBookStore::read()->autoId, 1010);
    EXPECT_EQ(shown().selectAutoId, 1010);
    EXPECT_FALSE(shown().selecting);
}

TEST_F(SelectTextbookControllerTest, AChoiceWithoutACatalogueFailsBeforeAnyWrite)
{
    repository->answers[kFetch] = {Answer::fail};
    subscriptions.push_back(container.listen(provider({}), [](const platform::AsyncValue<SelectTextbookState> &) {}));
    // The failed load is awaited here, so the choice below meets a controller that has no
    // catalogue.
    EXPECT_THROW(movra::test::await(container.readFuture(provider({}))), core::ResponseError);
    storeDeviceKeys();
    const QStringList keys = deviceKeys();
    // Which exception comes out is left open. What counts is that neither the request nor any of
    // the three writes happened.
    EXPECT_ANY_THROW(movra::test::await(controller().selectBook(catalogueBook(1010), 0, 10)));
    EXPECT_EQ(repository->count(kChoice), 0u);
    EXPECT_EQ(deviceKeys(), keys);
}

TEST_F(SelectTextbookControllerTest, APhotoSearchRemembersItsUploadForTheResultPage)
{
    repository->found.bookList = std::vector<TextbookEnglishBean>{catalogueBook(1010), catalogueBook(1020)};
    settled();
    // Two steps run in order: the local path goes to the uploader, then the address it returns
    // goes to the search. The checks below follow that address from one step to the next.
    const BookSearchResult result = movra::test::await(controller().recognizeBook(QStringLiteral("/tmp/cover.jpg")));
    EXPECT_EQ(uploaded, QStringList{QStringLiteral("/tmp/cover.jpg")});
    EXPECT_EQ(result.imageUrl, QStringLiteral("https://oss.example/search/1.jpg"));
    EXPECT_EQ(result.books.size(), 2u);
    EXPECT_EQ(repository->calls.back().imgUrl, result.imageUrl);

    RecognizedBooks &holder = container.read(recognizedBooksProvider.notifier());
    // recognizeBook() has noted the address on its own, but not the books. They are absent until
    // set() is called, as the check two lines down shows.
    EXPECT_TRUE(holder.wasUploaded(result.imageUrl));
    EXPECT_FALSE(holder.wasUploaded(QStringLiteral("https://elsewhere.example/x.jpg")));
    EXPECT_FALSE(holder.booksFor(result.imageUrl));
    holder.set(result.books, result.imageUrl);
    // Books are handed out only for the address they were set with, so another address gets
    // nothing and not the latest result.
    EXPECT_EQ(holder.booksFor(result.imageUrl), result.books);
    EXPECT_FALSE(holder.booksFor(QStringLiteral("https://elsewhere.example/x.jpg")));
    holder.clear();
    EXPECT_FALSE(holder.booksFor(result.imageUrl));
    // clear() drops the books but keeps the record of the upload, so the address is still
    // recognised afterwards.
    EXPECT_TRUE(holder.wasUploaded(result.imageUrl));
}

} // namespace
} // namespace movra::features::wordbook
