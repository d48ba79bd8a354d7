// The "/wordbook" page in the application's router against the in-process
// stand-in, logged out and logged in, at the three window sizes and back
// without a binding loop: the home's
// content, the select-book card, an error and its retry once the failing
// rule is lifted, the account dropdown below the header's user entry, and
// a return from a pushed page that asks for the book's progress and review
// again but not for the catalogue, and one request per section at a login,
// a return and a textbook choice (the login's plan card with its figures).
// Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "core/user/user_storage.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/router_qml.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

namespace movra::features::wordbook {
namespace {

constexpr const char *kFamilyPhone = "13800000001";

// Collects the QML engine's binding-loop warnings while it lives; every
// message still reaches the handler installed before.
class HomeBindingLoopWarnings
{
public:
    HomeBindingLoopWarnings()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&HomeBindingLoopWarnings::note);
    }
    ~HomeBindingLoopWarnings() { qInstallMessageHandler(previous()); }
    HomeBindingLoopWarnings(const HomeBindingLoopWarnings &) = delete;
    HomeBindingLoopWarnings &operator=(const HomeBindingLoopWarnings &) = delete;

    static QStringList &lines()
    {
        static QStringList seen;
        return seen;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void note(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("Binding loop")))
            lines().append(message);
        if (previous())
            previous()(type, context, message);
    }
};

class WordbookHomeEndToEndTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The first-use guide is shown by its own tests; here it would cover the page.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
    }
    void TearDown() override
    {
        movra::test::StandInTest::TearDown();
        FirstUseGuideController::resetForTests();
    }
    // The router at "/wordbook" in a window of `size`; later calls resize.
    void show(QSize size)
    {
        scene.resize(size);
        if (shown_)
            return;
        shown_ = true;
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    bool shown_ = false;
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    std::size_t asked(const std::string &path) const
    {
        const auto calls = server->calls();
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const auto &call) { return call.path == path; }));
    }
    void loginWithBook()
    {
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kFamilyPhone)));
        const auto login = movra::test::await(
                               accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kFamilyPhone)}))
                               .data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = login.nickName},
                                                    login.domainId, login.token.value_or(QString())));
        movra::test::await(app.read(wordBookRepositoryProvider)->userBookAddChoice(101));
    }
    // How often each path of `paths` was asked since the call log was last cleared.
    std::map<std::string, std::size_t> askedOf(const std::vector<std::string> &paths) const
    {
        std::map<std::string, std::size_t> counts;
        for (const std::string &path : paths)
            counts[path] = asked(path);
        return counts;
    }
    // The home's sections of `params` and its plan are settled (none loading)
    // and the stand-in answered everything that reached it.
    bool homeSettled(const WordbookHomeDataParams &params)
    {
        const auto idle = [&](const auto &provider) {
            return !app.exists(provider) || !app.read(provider).isLoading();
        };
        return idle(wordbookHomeControllerProvider) && idle(wordbookHomeBookInfoProvider(params))
            && idle(wordbookTodayReviewProvider(params)) && idle(wordbookPlanSelectedBookProvider)
            && idle(wordbookPlanBookInfoProvider) && idle(wordbookPlanReviewInfoProvider)
            && idle(wordbookPlanDataProvider)
            && server->arrivals() - arrivalsBefore_ == static_cast<int>(server->calls().size());
    }
    // Empties the stand-in's call log.
    void clearCallLog()
    {
        arrivalsBefore_ = server->arrivals();
        server->clearCalls();
    }
    int arrivalsBefore_ = 0;
    // The texts of the plan card's two figures ("2/10", "0/2"), new words first.
    QStringList planFigures() const
    {
        QStringList figures;
        const auto values = scene.findAll(QStringLiteral("planValue"));
        const auto totals = scene.findAll(QStringLiteral("planTotal"));
        for (std::size_t i = 0; i < values.size() && i < totals.size(); ++i)
            figures << values[i]->property("text").toString() + totals[i]->property("text").toString();
        return figures;
    }
    // An account of the stand-in whose book and plan book are 101, with two
    // planned words, known to the stand-in but not yet to the application.
    std::pair<QString, QString> accountWithAPlan()
    {
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kFamilyPhone)));
        const auto login = movra::test::await(
                               accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kFamilyPhone)}))
                               .data;
        const QString domainId = login.domainId.value_or(QString());
        const QString token = login.token.value_or(QString());
        movra::test::await(core::UserStorage::saveCredentials(domainId, token));
        auto &books = *app.read(wordBookRepositoryProvider);
        movra::test::await(books.userBookAddChoice(101));
        movra::test::await(books.userBookPlanUnitAddChoice(101, 1));
        const auto units = movra::test::await(books.getBookUnitInfo(101)).data;
        const qint64 course = units.unitList->front().courseId.value_or(0);
        const auto tabs = movra::test::await(books.getBookCourseWordsDetailTopListAndIndex(1, 101, 0, 0, course, 0));
        std::vector<qint64> planned;
        for (const WordTabBean &tab : tabs.data.topList.value_or(std::vector<WordTabBean>{})) {
            if (planned.size() < 2)
                planned.push_back(tab.wordsBasicId.value_or(0));
        }
        movra::test::await(books.addBookPlanIdList(101, 1, planned));
        movra::test::await(core::UserStorage::clearCredentials());
        return {domainId, token};
    }
    void shoot(const QString &name) { scene.screenshot(QStringLiteral(MOVRA_HOME_SCREENSHOT_DIR), name); }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
};

struct HomeWindowSize
{
    const char *name;
    QSize size;
    const char *bookView;
};

const HomeWindowSize kHomeWindowSizes[] = {
    {"phone", {400, 800}, "wordbookBookViewPhone"},
    {"tablet-portrait", {800, 1280}, "wordbookBookViewPadPortrait"},
    {"tablet-landscape", {1280, 720}, "wordbookBookViewPadLandscape"},
};

TEST_F(WordbookHomeEndToEndTest, LoggedOutWithoutABookTheSelectBookCardShows)
{
    const HomeBindingLoopWarnings loops;
    for (const auto &c : kHomeWindowSizes) {
        SCOPED_TRACE(c.name);
        show(c.size);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookSelectBookButton"), 10'000));
        EXPECT_EQ(scene.textOf(QStringLiteral("wordbookHeaderUserName")), "去登录");
        shoot(QStringLiteral("wordbook-home-logged-out-%1").arg(QString::fromLatin1(c.name)));
    }
    // Back from tablet landscape, where the user entry fills its box.
    show(kHomeWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookSelectBookButton"), 10'000));
    EXPECT_TRUE(loops.lines().isEmpty()) << loops.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WordbookHomeEndToEndTest, LoggedInTheBookCardShowsItsCounts)
{
    const HomeBindingLoopWarnings loops;
    loginWithBook();
    for (const auto &c : kHomeWindowSizes) {
        SCOPED_TRACE(c.name);
        show(c.size);
        ASSERT_TRUE(scene.waitFor(QString::fromLatin1(c.bookView), 10'000));
        EXPECT_TRUE(movra::test::runUntil(
            [&] { return scene.textOf(QStringLiteral("bookCountValue5")) != "0"; }, 10'000));
        EXPECT_EQ(scene.textOf(QStringLiteral("wordbookHeaderUserName")), "林小明");
        shoot(QStringLiteral("wordbook-home-logged-in-%1").arg(QString::fromLatin1(c.name)));
    }
    show(kHomeWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QString::fromLatin1(kHomeWindowSizes[0].bookView), 10'000));
    EXPECT_TRUE(loops.lines().isEmpty()) << loops.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WordbookHomeEndToEndTest, AFailedCatalogueShowsTheErrorAndTheRetryWorksOnceTheRuleIsLifted)
{
    // A retried catalogue is cached, so the failure is shown once and
    // looked at in every size before the retry.
    rule({{"path", "book/bookStageDataList"}, {"status", 500}});
    show(kHomeWindowSizes[0].size);
    app.invalidate(wordbookHomeControllerProvider);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookHomeError"), 10'000));
    for (const auto &c : kHomeWindowSizes) {
        SCOPED_TRACE(c.name);
        show(c.size);
        scene.spinFrame();
        EXPECT_NE(scene.find(QStringLiteral("wordbookHomeError")), nullptr);
        shoot(QStringLiteral("wordbook-home-error-%1").arg(QString::fromLatin1(c.name)));
    }
    server->clearRules();
    scene.tap(QStringLiteral("retryButton"));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordbookSelectBookButton"), 10'000));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("wordbookHomeError")));
}

TEST_F(WordbookHomeEndToEndTest, TheAccountDropdownOpensBelowTheHeadersUserEntry)
{
    loginWithBook();
    for (const auto &c : kHomeWindowSizes) {
        SCOPED_TRACE(c.name);
        show(c.size);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookHeaderUserEntry"), 10'000));
        scene.tap(QStringLiteral("wordbookHeaderUserEntry"));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("userDropdownRow2"), 10'000));
        // The dropdown hangs from the header at the top of the window.
        QQuickItem *body = scene.find(QStringLiteral("userDropdownBody"));
        ASSERT_NE(body, nullptr);
        EXPECT_LT(body->mapToScene(QPointF(0, 0)).y(), scene.window.height() / 4);
        shoot(QStringLiteral("wordbook-home-dropdown-%1").arg(QString::fromLatin1(c.name)));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {},
                          QPoint(scene.window.width() / 2, scene.window.height() - 20));
        EXPECT_TRUE(scene.waitGone(QStringLiteral("userDropdown")));
    }
}

TEST_F(WordbookHomeEndToEndTest, BackFromAPushedPageAsksForProgressAndReviewButNotTheCatalogue)
{
    loginWithBook();
    show({400, 800});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookBookViewPhone"), 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return asked("userDailyLearn/getTodayHomeReview") > 0; }, 10'000));
    const std::size_t catalogue = asked("book/bookStageDataList");
    const std::size_t progress = asked("bookV2/getHomeBookInfo");
    const std::size_t review = asked("userDailyLearn/getTodayHomeReview");

    scene.tap(QStringLiteral("bookAction_heatmap"));
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() != "/wordbook"; }, 10'000));
    router().pop();
    EXPECT_TRUE(movra::test::runUntil([&] {
        return asked("bookV2/getHomeBookInfo") > progress && asked("userDailyLearn/getTodayHomeReview") > review;
    }, 10'000));
    EXPECT_EQ(asked("book/bookStageDataList"), catalogue);
    shoot(QStringLiteral("wordbook-home-after-return-phone"));
}

TEST_F(WordbookHomeEndToEndTest, EachRefreshMomentAsksEverySectionOnceAndTheLoginShowsThePlanFigures)
{
    const std::vector<std::string> sections = {"bookV2/getHomeBookInfo", "userDailyLearn/getTodayHomeReview",
                                               "userBookPlanUnit/bookPlanStageDataList",
                                               "userBookPlan/homeTodayBookInfo",
                                               "userBookPlanReview/getTodayBookPlanReview"};
    const std::map<std::string, std::size_t> once = {{sections[0], 1}, {sections[1], 1}, {sections[2], 1},
                                                     {sections[3], 1}, {sections[4], 1}};
    const auto [domainId, token] = accountWithAPlan();
    show({400, 800});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookSelectBookButton"), 10'000));

    // Login: the home lies under the login page, which leaves at once.
    static_cast<void>(router().push(QStringLiteral("/login")));
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/login"; }, 10'000));
    clearCallLog();
    movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = "Lily"}, domainId, token));
    router().pop();
    const WordbookHomeDataParams params{101, 1, 1};
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return planFigures() == QStringList{"2/10", "0/2"} && homeSettled(params); }, 10'000))
        << planFigures().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(scene.find(QStringLiteral("appErrorState")), nullptr);
    EXPECT_EQ(askedOf(sections), once);
    shoot(QStringLiteral("wordbook-home-after-login-phone"));

    // Back from a pushed page.
    static_cast<void>(router().push(QStringLiteral("/wordbook/frequency-heatmap?bookId=101")));
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() != "/wordbook"; }, 10'000));
    clearCallLog();
    router().pop();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return asked(sections[0]) > 0 && asked(sections[4]) > 0 && homeSettled(params); }, 10'000));
    EXPECT_EQ(askedOf(sections), once);
    EXPECT_EQ(asked("book/bookStageDataList"), 0u);

    // A textbook choice: the selection stores the book, invalidates the
    // home and goes back to it.
    static_cast<void>(router().push(QStringLiteral("/wordbook/select-book")));
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() != "/wordbook"; }, 10'000));
    movra::test::await(app.read(wordBookRepositoryProvider)->userBookAddChoice(102));
    TextbookEnglishBean chosen = *CurrentBookStore::read();
    chosen.autoId = 102;
    chosen.bookName = QStringLiteral("三年级下册");
    clearCallLog();
    CurrentBookStore::save(chosen);
    app.invalidate(wordbookHomeControllerProvider);
    static_cast<void>(router::navigate(router(), router::NavMode::go, QStringLiteral("/wordbook")));
    const WordbookHomeDataParams chosenParams{102, chosen.bookType.value_or(1), chosen.stageType.value_or(1)};
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return asked(sections[0]) > 0 && asked(sections[4]) > 0 && homeSettled(chosenParams); }, 10'000));
    EXPECT_EQ(askedOf(sections), once);
}

} // namespace
} // namespace movra::features::wordbook
