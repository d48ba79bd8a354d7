/*
 * Drives the reading tab's controller in a real provider container, with a scripted repository, a
 * SQLite cache in a temporary directory and a fake clock. A test usually awaits the first build,
 * acts on the controller, then compares the published state with the calls the repository
 * recorded. open() simulates a restart by replacing the application but not the preferences or the
 * cache file; freshDevice() replaces those too. An answer put on hold arrives only when the clock
 * is advanced, so such a test starts a task, advances the clock and then awaits the task.
 */
#include "features/reading/presentation/reading_tab_controller.h"

#include "features/reading/data/stores/reading_storage.h"
#include "features/reading/data/stores/sqlite_reading_cache_store.h"

#include "tests/features/reading/presentation/scripted_reading_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "core/database/database_factory.h"
#include "core/network/network_error_texts.h"
#include "core/storage/app_storage.h"
#include "platform/async/async.h"
#include "platform/http/http_error.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace movra::features::reading {
namespace {

using core::AppStorage;
using platform::Json;
using test::await;
using namespace std::chrono_literals;
using reading_test::ScriptedReadingRepository;

class ReadingTabControllerTest : public ::testing::Test
{
public:
    // Called from the body, when every member already exists, so the fake clock is in force before
    // the first container is built.
    ReadingTabControllerTest() { freshDevice(); }

    // New preferences and an empty cache, then the application opened.
    void freshDevice()
    {
        // The container holds the cache store, so it goes before the directory with the cache file
        // is replaced and deleted.
        container.reset();
        dir = std::make_unique<QTemporaryDir>();
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir->filePath(QStringLiteral("prefs.json"))));
        // Set only here and not in open(), so a domain that a test writes later survives a
        // simulated restart.
        AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1"));
        open();
    }
    ~ReadingTabControllerTest() override
    {
        container.reset();
        AppStorage::resetForTests();
    }

    // A fresh application over the same preferences and cache file.
    void open(bool signedIn = true)
    {
        // The old application is gone before a second store is made over the same cache file. The
        // repository is new as well, so call counts start from zero and earlier holds and failures
        // are forgotten.
        container.reset();
        repository = std::make_shared<ScriptedReadingRepository>();
        auto store = std::shared_ptr<ReadingCacheStore>(
            std::make_shared<SqliteReadingCacheStore>(std::make_shared<core::DatabaseFactory>(dir->path())));
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {test::switchableAuth(),
                          readingRepositoryProvider.overrideWithValue(std::shared_ptr<ReadingRepository>(repository)),
                          readingCacheStoreProvider.overrideWithValue(store)}});
        if (signedIn)
            test::switchableAuthOf(*container).become(QStringLiteral("sd-1"));
    }
    ReadingTabState built() { return await(container->readFuture(readingTabControllerProvider)); }
    ReadingTabController &controller() { return container->read(readingTabControllerProvider.notifier()); }
    // Reads without waiting, so the tab must already have a value; call built() first.
    ReadingTabState shown() { return container->read(readingTabControllerProvider).value(); }
    std::vector<qint64> bookIds()
    {
        std::vector<qint64> ids;
        // The copy must outlive the loop: shown() returns by value, and a reference into that
        // temporary would dangle while the books are walked.
        const ReadingTabState state = shown();
        for (const TextbookEnglishBean &book : state.displayBookList.value())
            ids.push_back(book.autoId.value_or(0));
        return ids;
    }

    std::unique_ptr<QTemporaryDir> dir;
    platform::FakeClock clock;
    // Declared after the clock it refers to, so it is destroyed before it.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<ScriptedReadingRepository> repository;
    std::unique_ptr<platform::Container> container;
};

TEST_F(ReadingTabControllerTest, SignedOutIsTheSignedOutStateWithNothingSent)
{
    open(false);
    EXPECT_EQ(built(), ReadingTabState::signedOut());
    EXPECT_TRUE(repository->calls.empty());
}

// Each row builds once to fill the cache, changes one thing, restarts and builds again. The
// 43'200'001 ms row is one millisecond past 12 h (12 x 3,600,000), so the exact limit is not
// covered.
TEST_F(ReadingTabControllerTest, TheTextbookPanelComesFromTheCacheWhenItIsFreshAndFits)
{
    const struct
    {
        const char *name;
        std::function<void(ReadingTabControllerTest &)> between; // after a first build, before the second
        std::vector<std::string> panelCalls;
        std::vector<qint64> books;
    } cases[] = {
        {"a restart within 12 h", [](ReadingTabControllerTest &) {}, {}, {300}},
        {"a restart after 12 h", [](ReadingTabControllerTest &t) { t.clock.advance(43'200'001ms); },
         {"loadBookKindByGrade", "loadBookGradeList"}, {300}},
        {"another stored grade", [](ReadingTabControllerTest &) { ReadingStorage::setGradeText("5"); },
         {"loadBookKindByGrade", "loadBookGradeList"}, {500}},
        // The cached kinds serve; only the books of the stored kind are asked.
        {"another stored kind", [](ReadingTabControllerTest &) { ReadingStorage::setGradeBook("13"); },
         {"loadBookGradeList"}, {313}},
        // A kind missing from the kinds falls back to every textbook.
        {"a kind the grade lacks", [](ReadingTabControllerTest &) { ReadingStorage::setGradeBook("77"); },
         {}, {300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        const ReadingTabState first = built();
        EXPECT_EQ(first.gradeKey, QStringLiteral("3"));
        EXPECT_EQ(first.bookGradeIndex, -1);
        EXPECT_EQ(first.menuList.size(), 4u);
        // Runs before open(), so the second build is the first to meet the moved clock or the
        // changed preference.
        c.between(*this);
        open();
        const ReadingTabState second = built();
        std::vector<std::string> panel;
        // The prefix keeps the textbook panel's calls and leaves out the home's,
        // loadUserHomeReading among them.
        for (const std::string &call : repository->calls) {
            if (call.starts_with("loadBook"))
                panel.push_back(call);
        }
        EXPECT_EQ(panel, c.panelCalls);
        EXPECT_EQ(repository->count("getReadHomeInfo"), 1); // the home always from the network
        EXPECT_EQ(bookIds(), c.books);
    }
}

// The rows share one application and their order matters: module 1 comes from the cache in the
// second row only because the first row loaded it, and module 0 because the build did.
TEST_F(ReadingTabControllerTest, TriggersAfterTheBuildGoToTheNetworkOrTheCacheAsTheyShould)
{
    built();
    const struct
    {
        const char *name;
        std::function<QCoro::Task<void>(ReadingTabController &)> act;
        int panelCalls;
    } cases[] = {
        {"switching to module 1", [](ReadingTabController &c) { return c.switchModule(1); }, 1},
        {"module 1 again, from the cache", [](ReadingTabController &c) { return c.switchModule(1); }, 0},
        {"a panel retry", [](ReadingTabController &c) { return c.retryPanel(); }, 1},
        {"a refresh", [](ReadingTabController &c) { return c.refresh(); }, 1},
        {"back to module 0, from the cache", [](ReadingTabController &c) { return c.switchModule(0); }, 0},
        {"a kind confirmed", [](ReadingTabController &c) {
             c.chooseGradeBook(1);
             return c.confirmGradeBook();
         }, 2},
        {"a grade confirmed", [](ReadingTabController &c) {
             c.chooseGrade(0, 3);
             return c.confirmGrade();
         }, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The repository counts over the whole test, so each row is judged by the difference.
        const int before = repository->panelCalls();
        await(c.act(controller()));
        EXPECT_EQ(repository->panelCalls() - before, c.panelCalls);
        EXPECT_TRUE(shown().displayBookList.hasValue());
    }
    // The last row chose option 3 of group 0, the fourth option, whose key is 5; the stored text,
    // the label and the last request must all agree with it.
    EXPECT_EQ(shown().gradeKey, QStringLiteral("5"));
    EXPECT_EQ(shown().currentGradeLabel, QStringLiteral("5年级"));
    EXPECT_EQ(ReadingStorage::gradeText(), QStringLiteral("5"));
    EXPECT_FALSE(ReadingStorage::gradeBook().has_value()); // a grade confirmed drops the kind
    EXPECT_EQ(repository->lastGrade, 5);
    EXPECT_FALSE(repository->lastKindId.has_value());
}

TEST_F(ReadingTabControllerTest, ConfirmsWithACursorOutsideTheListsDoNothing)
{
    built();
    // Stores a known grade, so the check after each row can tell that a refused confirm wrote
    // nothing.
    ReadingStorage::setGradeText("3");
    // The lists here have two kinds (0 and 1) and one group of four options (0 to 3), so the rows
    // try the first index beyond each end. The row without a choice comes first, while the kind
    // cursor is still at the -1 the build left.
    const struct
    {
        const char *name;
        std::function<QCoro::Task<void>(ReadingTabController &)> act;
    } cases[] = {
        {"no kind chosen", [](ReadingTabController &c) { return c.confirmGradeBook(); }},
        {"a kind past the end", [](ReadingTabController &c) {
             c.chooseGradeBook(2);
             return c.confirmGradeBook();
         }},
        {"a group past the end", [](ReadingTabController &c) {
             c.chooseGrade(1, 0);
             return c.confirmGrade();
         }},
        {"an option past the end", [](ReadingTabController &c) {
             c.chooseGrade(0, 4);
             return c.confirmGrade();
         }},
        {"a negative option", [](ReadingTabController &c) {
             c.chooseGrade(0, -1);
             return c.confirmGrade();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = repository->calls.size();
        await(c.act(controller()));
        EXPECT_EQ(repository->calls.size(), before);
        EXPECT_EQ(ReadingStorage::gradeText(), QStringLiteral("3"));
        EXPECT_EQ(shown().currentGradeLabel, QStringLiteral("三年级"));
    }
}

TEST_F(ReadingTabControllerTest, OnlyTheNewestPanelLoadOrRefreshPublishes)
{
    built();
    // Two quick switches: module 1 answers after module 2.
    repository->holds["getReadBookStageByKind"] = 50ms;
    // The task runs up to its held request before control returns here, so clearing the holds
    // afterwards frees only the later requests and module 2 can finish first.
    auto first = controller().switchModule(1);
    repository->holds.clear();
    await(controller().switchModule(2));
    clock.advance(50ms);
    // Awaited before the checks, so the late answer has been handled and had its chance to
    // overwrite module 2.
    await(std::move(first));
    EXPECT_EQ(shown().activeModuleIndex, 2);
    EXPECT_EQ(bookIds(), (std::vector<qint64>{5001}));
    EXPECT_EQ(shown().currentKindId, 1);

    // A refresh that ends after a switch began is dropped.
    repository->holds["getReadHomeInfo"] = 50ms;
    // The same overlap with the refresh as the older task: its home request is still held when the
    // switch to module 1 completes.
    auto refreshing = controller().refresh();
    repository->holds.clear();
    await(controller().switchModule(1));
    clock.advance(50ms);
    await(std::move(refreshing));
    EXPECT_EQ(shown().activeModuleIndex, 1);
    EXPECT_EQ(bookIds(), (std::vector<qint64>{5014}));

    // A refresh while the panel loads does nothing.
    repository->holds["getReadBookStageByKind"] = 50ms;
    auto retrying = controller().retryPanel();
    // Taken once the retry is under way, so its own request is not counted against the refresh.
    const std::size_t before = repository->calls.size();
    await(controller().refresh());
    EXPECT_EQ(repository->calls.size(), before);
    // The retry is waiting on the fake clock, so the clock must move before the task is awaited.
    clock.advance(50ms);
    await(std::move(retrying));
}

TEST_F(ReadingTabControllerTest, AFailedHomeRequestIsTheTabsErrorAsItself)
{
    // Two home requests fail and the first one is held for 20 ms, so it ends after them. The tab
    // must still report the connection error, not the runtime_error of the request that comes
    // later in the order.
    repository->failures["getReadBookKindAll"] = std::make_exception_ptr(
        platform::HttpError(platform::HttpErrorKind::connectionError, platform::HttpRequest{}, QStringLiteral("refused")));
    repository->failures["loadUserHomeReading"] =
        std::make_exception_ptr(std::runtime_error("a later failure"));
    repository->holds["getReadHomeInfo"] = 20ms;
    auto building = container->readFuture(readingTabControllerProvider);
    clock.advance(20ms);
    // Only an HttpError is caught; the other failure would escape and fail the test, which shows
    // that the error keeps its type.
    try {
        await(std::move(building));
        ADD_FAILURE() << "built";
    } catch (const platform::HttpError &error) {
        EXPECT_EQ(core::userFacingErrorMessage(error), QStringLiteral("网络异常"));
    }
    // Every home request ran to its end; no panel was asked.
    EXPECT_EQ(repository->calls, (std::vector<std::string>{"getReadHomeInfo", "getReadBookKindAll",
                                                           "getReadHomeGradeList", "loadUserHomeReading"}));
}

TEST_F(ReadingTabControllerTest, AFailedPanelKeepsTheTabAndShowsItsError)
{
    built();
    repository->failures["getReadBookStageByKind"] = std::make_exception_ptr(std::runtime_error("down"));
    await(controller().switchModule(1));
    EXPECT_TRUE(shown().displayBookList.hasError());
    EXPECT_EQ(shown().readHomeList.size(), 3u);
    // With the panel failed there are no stages, so the menu change must leave the error standing.
    controller().handleMenuChange(0); // nothing to choose among
    EXPECT_TRUE(shown().displayBookList.hasError());
    repository->failures.clear();
    await(controller().retryPanel());
    EXPECT_EQ(bookIds(), (std::vector<qint64>{5014}));
    // The module has two stages. Index 1 is accepted although its book list is empty, while index
    // 2 is past the end and leaves the menu at 1.
    controller().handleMenuChange(1);
    EXPECT_EQ(shown().menuIndex, 1);
    EXPECT_TRUE(bookIds().empty()); // the second stage has no book types
    controller().handleMenuChange(2);
    EXPECT_EQ(shown().menuIndex, 1);
}

TEST_F(ReadingTabControllerTest, TheShelfIsAskedAgainOnlyOnceItsFiveMinuteMarkIsGone)
{
    built();
    // The build has already asked for the shelf, so the later counts are taken relative to this
    // one.
    const int initial = repository->count("loadUserHomeReading");
    repository->shelf = std::vector<UserReadHomeItemBean>(2);
    // This refresh does ask, as the two scripted items show: the build's own load leaves no mark.
    // The next refresh, with no time passed, finds the mark and sends nothing.
    await(controller().refreshUserHomeReading());
    EXPECT_EQ(shown().shelfList.size(), 2u);
    await(controller().refreshUserHomeReading());
    EXPECT_EQ(repository->count("loadUserHomeReading") - initial, 1);
    // Exactly five minutes (5 x 60,000 ms), so the mark is already gone at the limit itself.
    clock.advance(300'000ms);
    await(controller().refreshUserHomeReading());
    EXPECT_EQ(repository->count("loadUserHomeReading") - initial, 2);
}

TEST_F(ReadingTabControllerTest, AnAccountSwitchWhileAPanelLoadsKeepsItsRowOut)
{
    built();
    repository->holds["getReadBookStageByKind"] = 20ms;
    auto switching = controller().switchModule(1);
    // The stored domain changes before the session announces the new account, so whatever rebuilds
    // on that signal reads the new domain.
    AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-2"));
    test::switchableAuthOf(*container).become(QStringLiteral("sd-2"));
    container->read(readingTabControllerProvider); // the page's watch: the tab builds again
    clock.advance(20ms);
    await(std::move(switching));
    // The new repository starts with no calls, so a count of 1 below means the switch had to ask;
    // a cached row would have left it at 0.
    open();
    built();
    await(controller().switchModule(1));
    EXPECT_EQ(repository->count("getReadBookStageByKind"), 1); // nothing was cached
}

} // namespace
} // namespace movra::features::reading
