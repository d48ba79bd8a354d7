// The word search page in the application's router against the in-process
// stand-in, logged in, on the fake clock: keys typed into the field pause into one
// request and its hits (shot at the three window sizes), the field takes
// 20 characters, a hit opens its single-word learning route "搜索详情", and
// back on the page the cleared field lists the opened word as the recent
// search (shot too), whose clearing asks first. Screenshots go to the build
// folder's screenshots/ when the platform can draw.

#include "features/wordbook/word_search/word_search_page.h"
#include "features/wordbook/word_search/word_search_qml.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <functional>

namespace movra::features::wordbook {
namespace {

using platform::Json;

// Follows a search from key presses to the learning route and back. Two kinds of time are at work:
// the pause after typing passes only when the test advances the fake clock, while replies, focus
// and route changes are awaited with runUntil. The requests recorded by the server are read back
// through asked, which is how the test proves that typing was merged into one. SetUp registers the
// QML types before the router is shown and logs in before it goes to a page. The clock members are
// declared ahead of the container and the scene, so they outlive both.
class WordSearchEndToEndTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        registerWordSearchQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Both functions of this store answer true for whichever guide is asked about, so no
        // stored flag is read or written.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        login();
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        // Without the dialog layer the confirmation popup would have no place in this scene.
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    // The store set in SetUp is static state and would otherwise carry over into the next test.
    void TearDown() override { FirstUseGuideController::resetForTests(); }
    // The page asks for a login.
    void login()
    {
        // The steps depend on each other: a code is requested for the number, the login with it
        // returns a domain id and a token, and these open the session that the page needs.
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString phone = QStringLiteral("13800000001");
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    std::vector<Json> asked(const std::string &path) const
    {
        // Returns the bodies in call order. Parsing has exceptions turned off, so a body that
        // isn't JSON becomes a discarded value and still counts as a request.
        std::vector<Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                bodies.push_back(Json::parse(call.body, nullptr, false));
        }
        return bodies;
    }
    WordSearchPage *pageModel()
    {
        // Null when the page isn't in the scene. The test dereferences the result unchecked, so it
        // calls this only while the search page is the current route.
        QQuickItem *page = scene.find(QStringLiteral("wordSearchPage"));
        return page ? qobject_cast<WordSearchPage *>(page->property("model").value<QObject *>()) : nullptr;
    }
    void typeKeys(const char *keys)
    {
        // The keys go to the window, which passes them to the item with active focus. The field
        // must therefore have focus before this is called.
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(&scene.window, *key);
        movra::test::processPending();
    }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SEARCH_SCREENSHOT_DIR), name);
    }

    // The input's pause runs on it.
    platform::FakeClock clock{QDateTime::currentMSecsSinceEpoch()};
    // Puts the fake clock in force for as long as the fixture lives; it must follow the clock it
    // refers to.
    platform::ScopedClock scopedClock{clock};
    // The API client alone is replaced, so repositories and providers above it run as in the
    // application, only against the server's address.
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
};

TEST_F(WordSearchEndToEndTest, AHitOpensItsWordAndComesBackAsTheRecentSearch)
{
    router().open(QStringLiteral("/wordbook/search"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordSearchField"), 15'000));
    QQuickItem *field = scene.find(QStringLiteral("wordSearchField"));
    // Waits for the focus, since the typing below would otherwise reach no field.
    ASSERT_TRUE(movra::test::runUntil([&] { return field->hasActiveFocus(); }, 10'000)) << "focused on opening";
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordSearchHistoryHeader")).empty()) << "no history yet";

    // Keys beyond the twentieth are not taken; the clear button drops the
    // pending search.
    typeKeys("applebananaapplebanana");
    // Of the 22 keys typed, the last two are missing and 20 characters remain.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("applebananaapplebana"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordSearchClear"), 0, [&] { return field->property("text").toString().isEmpty(); }));

    // "b" then "a" within the pause: one request, for "ba".
    ASSERT_TRUE(movra::test::runUntil([&] { return field->hasActiveFocus(); }));
    typeKeys("b");
    // The second key restarts the pause. After 200 ms, the "a" and another 299 ms, 499 ms have
    // passed since the "b" but only 299 since the "a", so nothing is sent until the 1 ms step
    // makes it 300.
    clock.advance(platform::Millis(200));
    typeKeys("a");
    clock.advance(platform::Millis(299));
    EXPECT_TRUE(pageModel()->searchKey().isEmpty()) << "still within the pause";
    clock.advance(platform::Millis(1));
    ASSERT_TRUE(movra::test::runUntil([&] { return !pageModel()->loading() && !pageModel()->rows().empty(); }, 10'000));
    // One request in all also proves that the long text cleared earlier was never searched.
    ASSERT_EQ(asked("bookV2/wordsSearchList").size(), 1u);
    EXPECT_EQ(asked("bookV2/wordsSearchList").front()["wordsName"], "ba");
    const QVariantList rows = pageModel()->rows();
    ASSERT_FALSE(rows.empty());
    for (const QVariant &row : rows)
        EXPECT_TRUE(row.toMap().value(QStringLiteral("wordName")).toString().startsWith(QStringLiteral("ba")));
    // Word and id are kept now, because the rows are replaced by the history later on.
    const QString firstWord = rows.front().toMap().value(QStringLiteral("wordName")).toString();
    const qint64 firstId = rows.front().toMap().value(QStringLiteral("wordsBasicId")).toLongLong();
    shootEverySize(QStringLiteral("word-search-hits"));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordSearchResultItem"), 0,
                         [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook/detail"); }));
    // The title is percent-encoded in the route, so it must be fully decoded before it can be
    // compared.
    const QUrlQuery opened(QUrl(router().currentUri()));
    EXPECT_EQ(opened.queryItemValue(QStringLiteral("unitTitle"), QUrl::FullyDecoded), QStringLiteral("搜索详情"));
    EXPECT_EQ(opened.queryItemValue(QStringLiteral("wordsBasicId")), QString::number(firstId));

    // Back on the page the hits stay; emptying the field shows the opened
    // word as the one recent search.
    router().pop();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook/search"); }, 10'000));
    EXPECT_EQ(pageModel()->rows().size(), rows.size());
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordSearchClear"), 0,
                         [&] { return !scene.findAll(QStringLiteral("wordSearchHistoryHeader")).empty(); }));
    // The clear shows the history without any advance of the clock, so it doesn't wait for the
    // typing pause.
    ASSERT_EQ(pageModel()->rows().size(), 1);
    EXPECT_EQ(pageModel()->rows().front().toMap().value(QStringLiteral("wordName")).toString(), firstWord);
    EXPECT_EQ(scene.findAll(QStringLiteral("wordSearchResultItem")).size(), 1u);
    shootEverySize(QStringLiteral("word-search-history"));

    // The first tap only opens the question; the history goes once the confirm button is tapped
    // below.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordSearchClearHistory"), 0,
                         [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("提示"));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("确定要清空历史记录吗？"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                         [&] { return scene.findAll(QStringLiteral("wordSearchHistoryHeader")).empty(); }));
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordSearchResultItem")).empty());
    // The count still stands at the one request for "ba", which covers the return to the page and
    // both clears.
    EXPECT_EQ(asked("bookV2/wordsSearchList").size(), 1u) << "clearing searches nothing";
}

} // namespace
} // namespace movra::features::wordbook
