/*
 * Checks what the actions of the wordbook tab do: which page they open, when they ask for a login
 * or show a toast, and what happens on return. The service gets its side effects through hooks,
 * and the fixture's hooks write each push, prompt, confirmation and dropdown into a record that
 * tests compare. Repository, login and providers live in one container, so a sign-in or a scripted
 * answer affects the service and the home sections together. Deferred values keep a page or
 * dropdown open while the test taps again, switches account or destroys the view.
 */
#include "features/wordbook/word_kit/data/wordbook_tab_service.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "tests/features/wordbook/word_kit/scripted_word_book_repository.h"
#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::ScriptedWordBookRepository;
using core::AppStorage;

// The stage type (2 by default) and the book type (3) differ on purpose of the checks: an expected
// location with bookType=2 proves that the stage type was passed.
TextbookEnglishBean tabBook(std::optional<qint64> autoId, std::optional<qint64> stageType = 2)
{
    TextbookEnglishBean book;
    book.autoId = autoId;
    book.stageType = stageType;
    book.bookType = 3;
    book.bookName = QStringLiteral("三年级上册");
    return book;
}

// No titles leaves the list unset, while an empty vector sets an empty list. Calling it with {}
// gives the first case, so the second has to be spelled out as an empty vector.
BookHaveUnitBean unitsTitled(std::optional<std::vector<QString>> titles)
{
    BookHaveUnitBean units;
    units.disclaimer = QStringLiteral("免责");
    if (titles) {
        std::vector<BookUnitTitleDataBean> list;
        for (const QString &title : *titles) {
            BookUnitTitleDataBean entry;
            entry.titleName = title;
            list.push_back(entry);
        }
        units.titleDataList = list;
    }
    return units;
}

// What the service did outside the home.
struct TabRecord
{
    std::vector<QString> pushed;
    int loginPrompts = 0;
    int dropdowns = 0;
    std::vector<QString> confirmations;
};

class WordbookTabServiceTest : public ::testing::Test
{
protected:
    WordbookTabServiceTest()
    {
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        core::AppToast::resetForTests();
        // The location is recorded before any waiting, so a test can check the push while the page
        // is still open. With holdPush set, the task ends only when pageClosed is resolved, which
        // plays the part of leaving the page.
        hooks.push = [this](QString location) -> QCoro::Task<QVariant> {
            record.pushed.push_back(location);
            if (holdPush) {
                auto waiting = pageClosed->wait();
                co_await std::move(waiting);
            }
            co_return QVariant();
        };
        hooks.showLoginPrompt = [this](QObject *) -> QCoro::Task<void> {
            ++record.loginPrompts;
            co_return;
        };
        // Title and button label are joined with a slash so that one string checks both. The
        // answer is read on each call, and an empty optional means the dialog gave no answer.
        hooks.confirm = [this](QString title, QString, QString confirmLabel) -> QCoro::Task<std::optional<bool>> {
            record.confirmations.push_back(title + u'/' + confirmLabel);
            co_return confirmAnswer;
        };
        hooks.openAccountDropdown = [this](QQuickItem *) -> QCoro::Task<void> {
            ++record.dropdowns;
            co_return;
        };
    }
    ~WordbookTabServiceTest() override
    {
        // The subscription is dropped before storage is reset, so the home is no longer watched
        // when its stored data goes away.
        home = {};
        AppStorage::resetForTests();
        core::AppToast::resetForTests();
    }

    void signIn(const QString &account)
    {
        // The account is kept in two places, stored settings and the auth state. Both are set so
        // that they agree, because the profile tap depends on the stored one.
        AppStorage::setString(QStringLiteral("domain_key"), account);
        fake::settableAuthOf(container).signIn(account);
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    // The home on a stored book of today, watched as the page does.
    void showHome(const TextbookEnglishBean &book)
    {
        // Book and fetch date are stored before the controller is listened to, so that a load
        // started by listening finds them.
        CurrentBookStore::save(book);
        WordbookStorage::setCatalogFetchedDate(BookCatalogCache::today());
        home = container.listen(wordbookHomeControllerProvider, [](const auto &) {});
        movra::test::await(container.readFuture(wordbookHomeControllerProvider));
    }

    QTemporaryDir dir;
    std::shared_ptr<ScriptedWordBookRepository> repository = std::make_shared<ScriptedWordBookRepository>();
    // Needs the repository above it, which its initializer passes into the override.
    platform::Container container{{.overrides = {fake::settableAuth(),
                                                  wordBookRepositoryProvider.overrideWithValue(repository)}}};
    WordbookTabHooks hooks;
    TabRecord record;
    bool holdPush = false;
    std::shared_ptr<movra::test::Deferred<bool>> pageClosed = std::make_shared<movra::test::Deferred<bool>>();
    std::optional<bool> confirmAnswer = true;
    platform::ProviderSubscription home;
    QObject view;
};

TEST_F(WordbookTabServiceTest, ActionsCheckTheLoginAndTheBookAndOpenTheirPages)
{
    // The three books separate the checks: one passes all of them, one lacks the stage type, and
    // one has the id 0, which counts as invalid.
    const auto ok = tabBook(101);
    const auto noStage = tabBook(101, std::nullopt);
    const auto noId = tabBook(0);
    using Action = std::function<QCoro::Task<void>(WordbookTabService &, QObject *)>;
    const QString invalid = QString::fromUtf8(WordbookTabService::kInvalidBookToast);
    // Rows that combine a logged-out user with an invalid book fix the order of the checks. Course
    // study then shows the login prompt and no toast, while the learning record shows the toast
    // and no prompt. A missing stage type blocks unit study and unit review, but not the learning
    // record or the heat map.
    const struct
    {
        const char *name;
        bool loggedIn;
        Action action;
        std::vector<QString> pushed;
        int loginPrompts;
        QStringList toasts;
    } cases[] = {
        {"course study, logged out: the prompt before the book check", false,
         [&](auto &s, auto *v) { return s.openCourseStudy(v, noId, unitsTitled({})); }, {}, 1, {}},
        {"course study, invalid book: the check after the guard", true,
         [&](auto &s, auto *v) { return s.openCourseStudy(v, noId, unitsTitled({})); }, {}, 0, {invalid}},
        {"course study with titles", true,
         [&](auto &s, auto *v) { return s.openCourseStudy(v, ok, unitsTitled({{QStringLiteral("听课文")}})); },
         {QStringLiteral("/wordbook/lecture-text?bookId=101&dataType=textbook&name=%E5%90%AC%E8%AF%BE%E6%96%87"
                         "&disclaimer=%E5%85%8D%E8%B4%A3")},
         0, {}},
        {"course study with an empty title list: an empty name", true,
         [&](auto &s, auto *v) { return s.openCourseStudy(v, ok, unitsTitled(std::vector<QString>{})); },
         {QStringLiteral("/wordbook/lecture-text?bookId=101&dataType=textbook&name=&disclaimer=%E5%85%8D%E8%B4%A3")},
         0, {}},
        {"learning record, invalid book: the check before the guard", false,
         [&](auto &s, auto *v) { return s.openLearningRecord(v, noId); }, {}, 0, {invalid}},
        {"learning record, logged out", false, [&](auto &s, auto *v) { return s.openLearningRecord(v, ok); }, {}, 1,
         {}},
        {"learning record without stage type opens", true,
         [&](auto &s, auto *v) { return s.openLearningRecord(v, noStage, 2); },
         {QStringLiteral("/wordbook/learning-record?bookId=101&title=%E4%B8%89%E5%B9%B4%E7%BA%A7%E4%B8%8A%E5%86%8C"
                         "&tabIndex=2")},
         0, {}},
        {"heat map", true, [&](auto &s, auto *v) { return s.openHeatmap(v, noStage); },
         {QStringLiteral("/wordbook/frequency-heatmap?bookId=101")}, 0, {}},
        {"unit study without stage type", true, [&](auto &s, auto *v) { return s.openUnitStudy(v, noStage); }, {},
         0, {invalid}},
        {"unit review without stage type", true, [&](auto &s, auto *v) { return s.openUnitReview(v, noStage); }, {},
         0, {invalid}},
        {"unit study, logged out", false, [&](auto &s, auto *v) { return s.openUnitStudy(v, ok); }, {}, 1, {}},
        {"exercise 6: the custom wordbooks", true, [](auto &s, auto *v) { return s.exerciseItemClick(v, 6); },
         {QStringLiteral("/wordbook/my-book-list")}, 0, {}},
        {"exercise 8: the content picker", true, [](auto &s, auto *v) { return s.exerciseItemClick(v, 8); },
         {QStringLiteral("/wordbook/select-unit?exerciseType=8&slsHome=1")}, 0, {}},
        {"exercise, logged out", false, [](auto &s, auto *v) { return s.exerciseItemClick(v, 8); }, {}, 1, {}},
        {"study plan", true, [](auto &s, auto *v) { return s.openStudyPlan(v); }, {QStringLiteral("/plan")}, 0, {}},
        {"game lobby, logged out", false, [](auto &s, auto *v) { return s.openGameLobby(v); }, {}, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Record and toasts are shared by the rows, so both are emptied to keep one row's effects
        // out of the next.
        record = {};
        core::AppToast::resetForTests();
        if (c.loggedIn)
            signIn(QStringLiteral("sd-1001"));
        else
            fake::settableAuthOf(container).set(core::AuthState::loggedOut());
        WordbookTabService service(container, hooks);
        movra::test::await(c.action(service, &view));
        // Locations are compared as encoded text. The title 听课文, for example, must appear as the
        // percent-encoded UTF-8 bytes %E5%90%AC%E8%AF%BE%E6%96%87, and an empty title must still
        // leave the name parameter in place.
        EXPECT_EQ(record.pushed, c.pushed);
        EXPECT_EQ(record.loginPrompts, c.loginPrompts);
        EXPECT_EQ(toasts(), c.toasts);
    }
}

TEST_F(WordbookTabServiceTest, UnitReviewDecidesOnTodaysReview)
{
    // Only day tab 1 opens the page; 0 and a missing value both give the toast for no review. The
    // failing row also has day tab 1, so its toast must come from the failure and not from the
    // value.
    const struct
    {
        const char *name;
        std::optional<qint64> dayTab;
        bool fails;
        bool stillLoading;
        std::vector<QString> pushed;
        QStringList toasts;
    } cases[] = {
        {"day tab 1 opens the review with the stage type", 1, false, false,
         {QStringLiteral("/wordbook/unit-review?bookId=101&bookType=2")}, {}},
        {"day tab 0", 0, false, false, {}, {QStringLiteral("暂无复习内容")}},
        {"no day tab", std::nullopt, false, false, {}, {QStringLiteral("暂无复习内容")}},
        {"failed: its own message", 1, true, false, {}, {QStringLiteral("服务器繁忙")}},
        {"still loading: waits for the value", 1, false, true,
         {QStringLiteral("/wordbook/unit-review?bookId=101&bookType=2")}, {}},
    };
    signIn(QStringLiteral("sd-1001"));
    const auto book = tabBook(101);
    // The dereference needs a book that yields home parameters, which this one does with its id
    // and stage type.
    const auto &provider = wordbookTodayReviewProvider(*wordbookHomeParamsOf(book));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        core::AppToast::resetForTests();
        TodayHomeReviewBean review;
        review.dayTab = c.dayTab;
        repository->todayReview = review;
        // Watching the provider lets it finish a first load before any answer is scripted.
        // Otherwise that load would use up the answer meant for the reload below.
        auto watched = container.listen(provider, [](const auto &) {});
        movra::test::runUntil([&] { return !container.read(provider).isLoading(); });
        repository->answers["userDailyLearn/getTodayHomeReview"] = {
            c.fails ? ScriptedWordBookRepository::Answer::fail
                    : (c.stillLoading ? ScriptedWordBookRepository::Answer::hold
                                      : ScriptedWordBookRepository::Answer::succeed)};
        // The reload takes the scripted answer. The test waits for it to settle except in the
        // loading row, where the tap has to come while the value is still missing.
        container.invalidate(provider);
        if (!c.stillLoading)
            movra::test::runUntil([&] { return !container.read(provider).isLoading(); });
        WordbookTabService service(container, hooks);
        auto tapped = movra::test::capture(service.openUnitReview(&view, book));
        if (c.stillLoading) {
            // The tap neither pushes nor shows a toast yet; it stays open until the released
            // request delivers the value.
            EXPECT_FALSE(tapped->done);
            repository->release();
        }
        ASSERT_TRUE(movra::test::runUntil([&] { return tapped->done; }));
        EXPECT_EQ(record.pushed, c.pushed);
        EXPECT_EQ(toasts(), c.toasts);
    }
}

// Opens unit study, changes something while the page is open, then closes it and counts the
// requests for home book info. One refresh is expected if account and view are unchanged, and none
// if either has gone.
TEST_F(WordbookTabServiceTest, ReturningFromUnitStudyRefreshesTheHomeForTheSameAccountOnly)
{
    const struct
    {
        const char *name;
        bool switchAccount;
        bool dropView;
        std::size_t progressRequests;
    } cases[] = {
        {"same account", false, false, 1},
        {"after an account switch", true, false, 0},
        {"after the home view went", false, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QStringLiteral("sd-1001"));
        const auto book = tabBook(101);
        showHome(book);
        auto info = container.listen(wordbookHomeBookInfoProvider(*wordbookHomeParamsOf(book)), [](const auto &) {});
        // The first load must be over before the call log is cleared, or its request could be
        // counted as a refresh.
        ASSERT_TRUE(movra::test::runUntil([&] { return repository->count("bookV2/getHomeBookInfo") >= 1; }));
        repository->calls.clear();
        record = {};
        holdPush = true;
        // A deferred that was resolved in an earlier row would let the page close at once, so each
        // row needs a new one.
        pageClosed = std::make_shared<movra::test::Deferred<bool>>();
        // Held by a pointer of its own so that a row can destroy the view while the page is still
        // open.
        auto homeView = std::make_unique<QObject>();

        WordbookTabService service(container, hooks);
        auto opened = movra::test::capture(service.openUnitStudy(homeView.get(), book));
        ASSERT_EQ(record.pushed, std::vector<QString>{QStringLiteral(
                                     "/wordbook/unit-study?bookId=101&bookType=2&title=%E4%B8%89%E5%B9%B4%E7%BA%A7"
                                     "%E4%B8%8A%E5%86%8C")});
        EXPECT_TRUE(service.isBusy());
        // A second tap while the page is open does nothing.
        movra::test::await(service.openUnitStudy(homeView.get(), book));
        EXPECT_EQ(record.pushed.size(), 1u);

        if (c.switchAccount) {
            // The sections follow the new account on their own.
            signIn(QStringLiteral("sd-2002"));
            // The switch itself causes a load of the book info. Waiting for it here lets the clear
            // below remove it, so that the final count holds only what the return triggers.
            ASSERT_TRUE(movra::test::runUntil([&] { return repository->count("bookV2/getHomeBookInfo") >= 1; }));
        }
        if (c.dropView)
            homeView.reset();
        repository->calls.clear();
        pageClosed->resolve(true);
        // Busy ends only when the page has closed and the action has run to its end, including in
        // the rows that skip the refresh.
        ASSERT_TRUE(movra::test::runUntil([&] { return opened->done; }));
        EXPECT_FALSE(service.isBusy());
        if (c.progressRequests > 0)
            EXPECT_TRUE(movra::test::runUntil([&] { return repository->count("bookV2/getHomeBookInfo") == 1; }));
        else
            EXPECT_EQ(repository->count("bookV2/getHomeBookInfo"), 0u);
        EXPECT_TRUE(toasts().isEmpty());
        holdPush = false;
    }
}

TEST_F(WordbookTabServiceTest, ClearRecordAsksFirstAndProfileTapNeedsAStoredAccount)
{
    signIn(QStringLiteral("sd-1001"));
    showHome(tabBook(101));
    WordbookTabService service(container, hooks);
    // A refusal and a dialog without an answer are treated alike: neither may send the clearing
    // request.
    for (const std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
        confirmAnswer = answer;
        movra::test::await(service.clearRecord(&view));
    }
    EXPECT_EQ(repository->count("bookV2/clearUserBookLeanInfoV2Post"), 0u);
    confirmAnswer = true;
    movra::test::await(service.clearRecord(&view));
    EXPECT_EQ(repository->count("bookV2/clearUserBookLeanInfoV2Post"), 1u);
    // Every attempt asked, so three identical entries are expected although only the last one was
    // confirmed.
    EXPECT_EQ(record.confirmations, std::vector<QString>(3, QStringLiteral("是否清空数据/确认")));

    movra::test::await(service.handleProfileTap(&view, nullptr));
    EXPECT_EQ(record.dropdowns, 1);
    // Only the stored account is emptied; the auth state stays signed in. The tap now gives the
    // login prompt and no dropdown, so it is the stored value that decides.
    AppStorage::setString(QStringLiteral("domain_key"), QString());
    movra::test::await(service.handleProfileTap(&view, nullptr));
    EXPECT_EQ(record.dropdowns, 1);
    EXPECT_EQ(record.loginPrompts, 1);
}

// Taps on the profile while the account dropdown loads or shows open no
// second one; once it has closed, a tap opens it again.
TEST_F(WordbookTabServiceTest, ProfileTapsOpenOneAccountDropdownAtATime)
{
    signIn(QStringLiteral("sd-1001"));
    auto closed = std::make_shared<movra::test::Deferred<bool>>();
    hooks.openAccountDropdown = [this, &closed](QQuickItem *) -> QCoro::Task<void> {
        ++record.dropdowns;
        // The local copy keeps this dropdown tied to the deferred it opened with, even after the
        // test puts a new one into the captured variable.
        auto open = closed;
        co_await open->wait();
    };
    WordbookTabService service(container, hooks);
    // A QCoro task runs as soon as it is called, up to its first suspension, so the first dropdown
    // is already open when the second tap comes.
    auto first = service.handleProfileTap(&view, nullptr);
    auto second = service.handleProfileTap(&view, nullptr);
    // Awaited before the dropdown is closed, so the ignored tap has to return by itself. If it
    // waited for the first one, the test would get no further.
    movra::test::await(std::move(second));
    EXPECT_EQ(record.dropdowns, 1);
    closed->resolve(true);
    movra::test::await(std::move(first));
    // The old deferred is resolved and would close the next dropdown immediately, so the third tap
    // needs a new one.
    closed = std::make_shared<movra::test::Deferred<bool>>();
    auto again = service.handleProfileTap(&view, nullptr);
    EXPECT_EQ(record.dropdowns, 2);
    closed->resolve(true);
    movra::test::await(std::move(again));
    EXPECT_EQ(record.loginPrompts, 0);
}

} // namespace
} // namespace movra::features::wordbook
