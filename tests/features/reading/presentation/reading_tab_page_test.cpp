/*
 * Checks what taps on the reading tab do to the route, the login prompt and the toast queue,
 * without a window or a QML scene. ReadingTabPage is called directly over a real container and
 * router, with a scripted repository and a counter in place of the login prompt. The fixture
 * starts signed out at /reading, and signIn() switches the account on. Page calls that return a
 * task are awaited, so their effects have landed before the route or the toasts are read.
 */
#include "features/reading/presentation/reading_tab_page.h"

#include "features/reading/data/stores/sqlite_reading_cache_store.h"
#include "features/reading/presentation/reading_tab_controller.h"

#include "tests/features/reading/presentation/scripted_reading_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "core/database/database_factory.h"
#include "core/network/network_error_texts.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/http/http_error.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

using core::AppStorage;
using reading_test::ScriptedReadingRepository;

class ReadingTabPageTest : public ::testing::Test
{
public:
    ReadingTabPageTest()
    {
        // The toast queue is shared by the whole process, so it is emptied here and again in the
        // destructor to keep tests from seeing each other's messages.
        core::AppToast::resetForTests();
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        page.setContainer(&container);
        // Counts the prompt and returns at once, so a tap that awaits it finishes without anyone
        // answering a dialog.
        page.setHooks({.showLoginPrompt = [this](QObject *) -> QCoro::Task<void> {
            ++prompts;
            co_return;
        }});
        router().go(QStringLiteral("/reading"));
    }
    ~ReadingTabPageTest() override { core::AppToast::resetForTests(); }

    void signIn()
    {
        // Stored before the session changes, so code that reacts to the sign-in finds the domain
        // already there.
        AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1"));
        movra::test::switchableAuthOf(container).become(QStringLiteral("sd-1"));
    }
    platform::Router &router() { return *container.read(router::appRouterProvider); }
    QString shownPath() { return QUrl(router().currentUri()).path(); }
    // Fully decoded, so the expected queries can be written with plain Chinese text instead of
    // percent escapes.
    QString shownQuery() { return QUrl(router().currentUri()).query(QUrl::FullyDecoded); }

    // The order of these members matters: the container's overrides use dir and repository as they
    // are built, and the page, which holds a pointer to the container, is declared after it and so
    // destroyed before it.
    QTemporaryDir dir;
    std::shared_ptr<ScriptedReadingRepository> repository = std::make_shared<ScriptedReadingRepository>();
    platform::Container container{{.overrides = {
        movra::test::switchableAuth(),
        readingRepositoryProvider.overrideWithValue(std::shared_ptr<ReadingRepository>(repository)),
        readingCacheStoreProvider.overrideWithValue(std::shared_ptr<ReadingCacheStore>(
            std::make_shared<SqliteReadingCacheStore>(std::make_shared<core::DatabaseFactory>(dir.path()))))}}};
    ReadingTabPage page;
    int prompts = 0;
};

// The book row uses a stage type that does open a page when signed in, so only the lack of an
// account stops it. The unknown hero type expects no prompt: a tap that leads nowhere must not ask
// for a login.
TEST_F(ReadingTabPageTest, SignedOutTapsPromptALoginAndOpenNothing)
{
    const struct
    {
        const char *name;
        std::function<QCoro::Task<void>(ReadingTabPage &)> tap;
        int prompts;
    } cases[] = {
        {"search", [](ReadingTabPage &p) -> QCoro::Task<void> { p.openSearch(); co_return; }, 1},
        {"shelf", [](ReadingTabPage &p) -> QCoro::Task<void> { p.openShelf(); co_return; }, 1},
        {"a hero", [](ReadingTabPage &p) { return p.openHeroNow(1); }, 1},
        {"a book", [](ReadingTabPage &p) {
             TextbookEnglishBean book;
             book.autoId = 41;
             book.stageType = 1;
             return p.openBookNow(book);
         }, 1},
        {"a hero of an unknown type", [](ReadingTabPage &p) { return p.openHeroNow(9); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts = 0;
        movra::test::await(c.tap(page));
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(shownPath(), QStringLiteral("/reading"));
    }
}

TEST_F(ReadingTabPageTest, SignedInTapsOpenTheirPages)
{
    signIn();
    auto bookOf = [](qint64 stageType) {
        TextbookEnglishBean book;
        book.autoId = 41;
        book.bookName = QStringLiteral("Cat");
        book.stageType = stageType;
        return book;
    };
    // A textbook (stage type 1) opens under a fixed title and carries pathRouter, while an
    // outside-reading book (3) passes its own name, here Cat. Hero 4 and stage type 2 have no
    // page, so their path is null and their query is not looked at.
    const struct
    {
        const char *name;
        std::function<QCoro::Task<void>(ReadingTabPage &)> tap;
        const char *path; // null: nothing opens
        const char *query;
    } cases[] = {
        {"search", [](ReadingTabPage &p) -> QCoro::Task<void> { p.openSearch(); co_return; },
         "/reading/search-course", ""},
        {"shelf", [](ReadingTabPage &p) -> QCoro::Task<void> { p.openShelf(); co_return; },
         "/reading/select-course", "courseOrShelf=2"},
        {"hero 1", [](ReadingTabPage &p) { return p.openHeroNow(1); }, "/wordbook/learn-sentences",
         "disclaimer=免责声明"},
        {"hero 2", [](ReadingTabPage &p) { return p.openHeroNow(2); }, "/reading/select-course",
         "courseOrShelf=2"},
        {"hero 3", [](ReadingTabPage &p) { return p.openHeroNow(3); }, "/sentence/outside-reading-course", ""},
        {"hero 4", [](ReadingTabPage &p) { return p.openHeroNow(4); }, nullptr, ""},
        {"a textbook", [bookOf](ReadingTabPage &p) { return p.openBookNow(bookOf(1)); }, "/wordbook/lecture-text",
         "bookId=41&dataType=textbook&name=学课文&disclaimer=免责声明&pathRouter=reading"},
        {"an outside-reading book", [bookOf](ReadingTabPage &p) { return p.openBookNow(bookOf(3)); },
         "/wordbook/lecture-text", "bookId=41&dataType=outsideReading&name=Cat&disclaimer=免责声明"},
        {"a book of another kind", [bookOf](ReadingTabPage &p) { return p.openBookNow(bookOf(2)); }, nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have left another page open, and the rows that open nothing are
        // recognised by still being at /reading.
        router().go(QStringLiteral("/reading"));
        movra::test::await(c.tap(page));
        // The counter is not reset between rows, so this also holds for every tap before it.
        EXPECT_EQ(prompts, 0);
        if (!c.path) {
            EXPECT_EQ(shownPath(), QStringLiteral("/reading"));
            continue;
        }
        EXPECT_EQ(shownPath(), QString::fromLatin1(c.path));
        // Compares the whole query, so a missing, extra or reordered parameter fails the row.
        EXPECT_EQ(shownQuery().toStdString(), std::string(c.query));
    }
}

TEST_F(ReadingTabPageTest, AFailedShelfRefreshToastsOnceUnlessTheNetworkErrorWasTold)
{
    signIn();
    // The tab is built while the repository still answers, so the failure set below hits only the
    // refresh of a shelf already loaded.
    movra::test::await(container.readFuture(readingTabControllerProvider));
    platform::HttpError told(platform::HttpErrorKind::connectionError, platform::HttpRequest{}, QStringLiteral("x"));
    // Marked before the table is made, because make_exception_ptr takes its own copy of the error
    // there.
    core::markNetworkErrorNotified(told);
    const struct
    {
        const char *name;
        std::exception_ptr failure;
        int toasts;
    } cases[] = {
        {"an envelope failure", std::make_exception_ptr(std::runtime_error("down")), 1},
        {"a network error already told", std::make_exception_ptr(told), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // Replaces the failure of the row before under the same key, so each refresh meets only
        // its own error.
        repository->failures["loadUserHomeReading"] = c.failure;
        movra::test::await(page.refreshOnVisibleNow());
        const auto toasts = core::AppToast::pending();
        // Asserted rather than expected, because front() below must not be called on an empty
        // list.
        ASSERT_EQ(toasts.size(), c.toasts);
        if (c.toasts) {
            EXPECT_EQ(toasts.front().message, QStringLiteral("刷新失败，已保留阅读内容"));
        }
    }
}

} // namespace
} // namespace movra::features::reading
