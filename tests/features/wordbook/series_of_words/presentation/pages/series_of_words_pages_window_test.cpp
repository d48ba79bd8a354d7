// The article list, the word selection and the theme sheet in the
// application's router against the in-process stand-in, logged in: a
// further article ordered from the list (three words, the third theme, a
// count cut at three characters) is back on the list, a swiped card asks
// first and springs back, and the confirmation deletes it; the empty list,
// the skeletons, the generation view and the primary button. Screenshots go
// to the build folder's screenshots/ when the platform can draw.

#include "features/wordbook/series_of_words/presentation/pages/series_of_words_qml.h"
#include "features/wordbook/series_of_words/presentation/widgets/select_theme_popup.h"

#include "features/account/data/account_repository.h"

#include "tests/support/arrival.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "shared/widgets/app_dialogs.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;

constexpr const char *kSeriesPhone = "13800000001";
constexpr const char *kSelfBookList = "/wordbook/series-list?listType=4&courseId=70001&bookId=70001&unitId=70002";
// Ordering from the list uses another endpoint than the article home, which posts to
// createWordsWriting.
constexpr const char *kOrder = "userWordsWriting/createMoreWordsWriting";
constexpr const char *kDelete = "userWordsWriting/deleteWordsWritingInfoById";

tools::StandInOptions seriesStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class SeriesOfWordsPagesWindowTest : public movra::test::StandInTest
{
protected:
    SeriesOfWordsPagesWindowTest() : StandInTest(seriesStandInOptions()) {}

    void SetUp() override
    {
        // Toasts are recorded outside the fixture, so they are cleared before and after each test
        // to keep one test's messages out of another's checks.
        core::AppToast::resetForTests();
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        // The QML types have to be registered with this engine before showRouter builds pages from
        // them.
        registerSeriesOfWordsQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        // A fixed light skin: the button test compares the accent with an exact colour.
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Signing in comes before the router is shown, so the first page already finds a session.
        login();
        // The click beside the theme sheet uses the fixed point (200, 40) in this window, so it
        // depends on the size chosen here.
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppToast::resetForTests();
    }
    // The steps are awaited one by one, because the session needs the domainId and token from the
    // login reply. Both requests must name the same phone. A reply without a token passes an empty
    // string on.
    void login()
    {
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kSeriesPhone)));
        const auto reply =
            movra::test::await(accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kSeriesPhone)}))
                .data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Bodies come back in the order of the calls, one per call, so the size doubles as a call
    // count. An unreadable body keeps its place as a discarded value.
    std::vector<Json> bodiesOf(const std::string &path) const
    {
        std::vector<Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path != path)
                continue;
            Json body = Json::parse(call.body, nullptr, false);
            // Only an object can have a key erased; the domainId is dropped so that callers see
            // just the fields of the request.
            if (body.is_object())
                body.erase("domainId");
            bodies.push_back(body);
        }
        return bodies;
    }
    std::size_t callsTo(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path;
        return count;
    }
    // A card is counted by its seriesCardTitleEn item, and only while that is visible, because
    // findAll may also return hidden items.
    std::size_t cardCount() const
    {
        std::size_t count = 0;
        for (QQuickItem *item : scene.findAll(QStringLiteral("seriesCardTitleEn")))
            count += item->isVisible();
        return count;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SERIES_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }
    // Drags the named card sideways by `distance`; `release` false keeps
    // the press (for a picture of the swipe).
    QPoint dragCard(const QString &name, qreal distance, bool release = true)
    {
        QQuickItem *item = scene.find(name);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing card is
        // reported with EXPECT and the null pointer is then kept out of the code below by hand.
        EXPECT_NE(item, nullptr) << name.toStdString();
        if (!item)
            return {};
        // Mouse events need window coordinates, so the card's centre is mapped from its own system
        // first.
        const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
        // The pointer travels in ten steps, as a finger would: for a distance of -200 it passes
        // -20, -40 and so on up to -200, always at the same height.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene.window, start + QPoint(int(distance * step / 10), 0));
        // With `release` false the button is still down on return. The caller must release it at
        // this point, or the next press starts from a wrong state.
        const QPoint end = start + QPoint(int(distance), 0);
        if (release)
            QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, end);
        movra::test::processPending();
        return end;
    }

    // The server's address is read when the client is first asked for, not while this member is
    // being built.
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    // Declared after `app`, so it is destroyed first: the engine and its pages go while the
    // container they read from still exists.
    movra::test::QuickScene scene;
    bool loopbackBefore = false;
};

TEST_F(SeriesOfWordsPagesWindowTest, AFurtherArticleIsOrderedFromTheListAndASwipedOneDeletedAfterAsking)
{
    router().open(QString::fromLatin1(kSelfBookList));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("series-70001"), 10'000));
    EXPECT_EQ(cardCount(), 1u); // the course's sample
    shoot(QStringLiteral("series-list"));

    // "继续生成": the selection of the same source.
    scene.tap(QStringLiteral("seriesListCreate"));
    // Row 2 is the highest of the three rows tapped further down.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesWordRow_2"), 10'000));
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/wordbook/series-create"));
    // Confirming with nothing chosen only asks to choose.
    scene.tap(QStringLiteral("seriesWordConfirm"));
    // This page asks through a dialog, whereas the article home shows only a toast for the same
    // mistake. The dialog has to be closed before the rows can be tapped.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("请选择单词"));
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("confirmPopupDialog"), 10'000));

    for (const int row : {2, 0, 1})
        scene.tap(QStringLiteral("seriesWordRow_%1").arg(row));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("seriesWordChosenCount")) == QStringLiteral("已选3词"); }));
    shoot(QStringLiteral("series-selection"));

    // The sheet: the count field takes three characters; the third theme.
    scene.tap(QStringLiteral("seriesWordConfirm"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("themeSelectItem_2"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("wordLimitField")), QStringLiteral("50"));
    shoot(QStringLiteral("series-theme-popup"));
    // The field is emptied first because typing adds to what is there; the 50 would already use up
    // two of the three characters. From "1234" the last digit is then dropped, and the order
    // carries the number 123.
    scene.find(QStringLiteral("wordLimitField"))->setProperty("text", QString());
    scene.type(QStringLiteral("wordLimitField"), QStringLiteral("1234"));
    EXPECT_EQ(scene.textOf(QStringLiteral("wordLimitField")), QStringLiteral("123"));
    scene.tap(QStringLiteral("themeSelectItem_2"));
    scene.tap(QStringLiteral("selectThemeConfirm"));

    // The order went out, the page closed and the list shows the article.
    ASSERT_TRUE(movra::test::runUntil([&] { return cardCount() == 2u; }, 10'000));
    // The test does not navigate itself: the confirmed order closes the selection, and the list
    // beneath it has already loaded the second card.
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/wordbook/series-list"));
    const auto orders = bodiesOf(kOrder);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["wordLimit"], 123);
    // The tapped item is numbered from zero, so themeSelectItem_2 sends theme 3.
    EXPECT_EQ(orders[0]["theme"], 3);
    EXPECT_EQ(orders[0]["listType"], 4);
    EXPECT_EQ(orders[0]["courseId"], 70001);
    EXPECT_EQ(orders[0]["wordsId"].size(), 3u);
    EXPECT_TRUE(scene.waitGone(QStringLiteral("selectThemePopup"), 10'000));

    // A swipe held halfway shows the delete colour; released past the
    // threshold it asks and springs back; cancelling keeps the card.
    const QString card = QStringLiteral("seriesCard_1");
    // The press is kept so that the picture shows the card pulled aside; nothing is asked until
    // the release below.
    const QPoint held = dragCard(card, -200, false);
    shoot(QStringLiteral("series-list-swiped"));
    QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, held);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("确认删除吗？"));
    // The swipe moves the card's parent, so that is the item whose x is watched. It must return to
    // 0 while the question is still open, and the way back takes time, hence the wait.
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.find(card)->parentItem()->x() == 0; }));
    scene.tap(QStringLiteral("confirmPopupCancel"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("confirmPopupDialog"), 10'000));
    // Cancelling must not reach the server at all, which an unchanged list alone would not prove.
    EXPECT_EQ(callsTo(kDelete), 0u);
    EXPECT_EQ(cardCount(), 2u);

    dragCard(card, -200);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog"), 10'000));
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    // The card leaves the list only through the confirmed answer. The single delete call
    // afterwards belongs to this swipe, since the cancelled one sent none.
    ASSERT_TRUE(movra::test::runUntil([&] { return cardCount() == 1u; }, 10'000));
    EXPECT_TRUE(toasts().contains(QStringLiteral("删除成功")));
    EXPECT_EQ(callsTo(kDelete), 1u);
}

TEST_F(SeriesOfWordsPagesWindowTest, TheSkeletonThenTheEmptyListAndAnUnreadableSourceShowsTheErrorWithRetry)
{
    // One answer comes three seconds late, which leaves time to find and photograph the skeleton.
    // It then arrives by itself, well within the 10'000 allowed for the empty list.
    rule({{"path", "userWordsWriting/wordsWritingList"}, {"delayMs", 3'000}, {"times", 1}});
    router().open(QStringLiteral("/wordbook/series-list?listType=3"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesListSkeleton"), 10'000));
    shoot(QStringLiteral("series-list-skeleton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesListEmpty"), 10'000));
    shoot(QStringLiteral("series-list-empty"));

    // A unit without its course id: the error view; an unknown source: the invalid route.
    router().open(QStringLiteral("/wordbook/series-list?listType=2"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("retryButton"), 10'000));
    router().open(QStringLiteral("/wordbook/series-list?listType=5"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("invalidRouteMessage"), 10'000));

    // The selection's skeleton while its words are on their way.
    rule({{"path", "userCollectWordV2/getUserCollectWordWritingList"}, {"delayMs", 3'000}, {"times", 1}});
    router().open(QStringLiteral("/wordbook/series-create?listType=3"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesWordSelectionSkeleton"), 10'000));
    shoot(QStringLiteral("series-selection-skeleton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesWordRow_0"), 10'000));
}

TEST_F(SeriesOfWordsPagesWindowTest, TheSheetGivesNothingWhenClosedAndTheChoiceOnConfirm)
{
    router().open(QStringLiteral("/wordbook/series-list?listType=3"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesListEmpty"), 10'000));
    // The theme values 8 and 9 differ from the row numbers 0 and 1, so the result shows that the
    // theme's own value is handed back and not its position.
    std::vector<ThemeConfigBean> themes(2);
    themes[0].theme = 8;
    themes[1].theme = 9;
    const auto open = [&] {
        // Two levels of optional tell three states apart: outer empty means the sheet is still
        // open, inner empty means it was closed without a choice, and both set means a choice. The
        // shared pointer lets the coroutine write the result even if the caller has already
        // returned.
        auto shown = std::make_shared<std::optional<std::optional<ThemeChoice>>>();
        // The coroutine takes its values as parameters, which are copied into its frame; captures
        // would die with this temporary lambda. A QCoro task starts at once and runs on after the
        // returned object is dropped, so nobody needs to await it here.
        [](SelectThemePopup::Options options, auto into) -> QCoro::Task<void> {
            *into = co_await SelectThemePopup::show(std::move(options));
        }(SelectThemePopup::Options{.largest = 200, .themes = themes}, shown);
        EXPECT_TRUE(scene.waitFor(QStringLiteral("themeSelectItem_1"), 10'000));
        return shown;
    };
    // An ASSERT inside one of these leaves only the lambda, so the loop goes on to its own wait
    // for the result.
    const std::function<void()> closings[] = {
        [&] { scene.tap(QStringLiteral("selectThemeClose")); },
        [&] {
            // Above the sheet, once the dialog has arrived (it drops presses until then).
            ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
            QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(200, 40));
        },
        [&] { QTest::keyClick(&scene.window, Qt::Key_Escape); },
    };
    for (std::size_t i = 0; i < std::size(closings); ++i) {
        SCOPED_TRACE(i);
        const auto &close = closings[i];
        const auto shown = open();
        close();
        ASSERT_TRUE(movra::test::runUntil([&] { return shown->has_value(); }, 10'000));
        // The first star goes through the pointer, the second through the outer optional, which is
        // why has_value() is asserted before.
        EXPECT_EQ(**shown, std::nullopt);
        // The old sheet must be gone before the next pass, or open() could find its rows and
        // return too early.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("selectThemePopup"), 10'000));
    }
    const auto shown = open();
    scene.tap(QStringLiteral("themeSelectItem_1"));
    scene.tap(QStringLiteral("selectThemeConfirm"));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown->has_value(); }, 10'000));
    EXPECT_EQ(**shown, (ThemeChoice{.numberLimit = 50, .theme = 9}));
}

TEST_F(SeriesOfWordsPagesWindowTest, TheGenerationBarIsClampedAndTheButtonTakesTheAccent)
{
    // The last two rows lie outside the range: 140 must fill the bar exactly as 100 does, and -5
    // must leave it empty as 0 does.
    const struct
    {
        int percentage;
        double fill;
    } cases[] = {{0, 0}, {99, 0.99}, {100, 1}, {140, 1}, {-5, 0}};
    QQmlComponent component(&scene.engine);
    component.setData("import QtQuick\nimport Movra.Features.Wordbook.SeriesOfWords\n"
                      "Rectangle { anchors.fill: parent; color: 'white'\n"
                      "  GeneratingView { objectName: 'view'; anchors.fill: parent }\n"
                      "  SeriesPrimaryButton { objectName: 'button'; label: '继续生成'; y: parent.height - height } }",
                      QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    // This sets only the visual parent, which gives the anchors a size and lets scene.find reach
    // the items. Ownership stays with the unique_ptr, so the root goes at the end of the test,
    // before the window.
    root->setParentItem(scene.window.contentItem());
    QQuickItem *view = scene.find(QStringLiteral("view"));
    ASSERT_NE(view, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percentage);
        view->setProperty("percentage", c.percentage);
        // Lets the change settle before the widths are read.
        movra::test::processPending();
        QQuickItem *track = scene.find(QStringLiteral("generatingTrack"));
        QQuickItem *bar = scene.find(QStringLiteral("generatingBar"));
        EXPECT_DOUBLE_EQ(track->height(), 16);
        EXPECT_DOUBLE_EQ(bar->width(), track->width() * c.fill);
    }
    QQuickItem *button = scene.find(QStringLiteral("button"));
    EXPECT_EQ(button->property("color").value<QColor>(), QColor(0xF9, 0x84, 0x3A));
    // The loop ends on -5 with an empty bar, so a middle value is set for the picture.
    view->setProperty("percentage", 40);
    shoot(QStringLiteral("series-generating"));
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
