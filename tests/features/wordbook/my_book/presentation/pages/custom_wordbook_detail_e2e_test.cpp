// The custom wordbook detail in the application's router against the
// in-process stand-in, logged in, on the seeded book (units of 60, 5 and no
// words): skeleton, tabs, covers, load more, single and batch delete,
// rename, the edit menu and each bar action reaching its route. Screenshots
// at the three window sizes go to the build folder's screenshots/.

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_page.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"

#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQuickItem>
#include <QUrlQuery>

#include <algorithm>

namespace movra::features::wordbook::my_book {
namespace {

using platform::Json;

// Opens the detail page through the application's router and drives it by taps. Helpers read three
// places: the scene for what is visible, the page's state for what it holds, and the server's call
// log for what was sent. The container is declared before the scene, so the scene is destroyed
// while the container it uses still exists.
class CustomWordbookDetailEndToEndTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        // The QML types have to be registered before showRouter() loads pages that use them.
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        registerCustomWordbookDetailQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Both functions of the flag store answer true and keep nothing, so the guides do not
        // depend on flags saved by an earlier run.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString phone = QStringLiteral("13800000001");
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
        const auto books = movra::test::await(app.read(wordBookRepositoryProvider)->selfWordBookData()).data;
        // Ids come from the server, so the two books are told apart by name. An id left at 0 means
        // the book was not found.
        for (const auto &book : books.dataList.value_or(std::vector<UserSelfBookDtoBean>{})) {
            if (book.bookName == QStringLiteral("我的单词本"))
                seededBook = book.bookId.value_or(0);
            else
                emptyBook = book.bookId.value_or(0);
        }
        // The window gets its first test size before any page is laid out in it.
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        // Gives every test a page underneath the detail, so that popping has somewhere to return
        // to.
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override { FirstUseGuideController::resetForTests(); }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    void openBook(qint64 bookId, const QString &name)
    {
        router().open(QStringLiteral("/wordbook/my-book-detail?bookId=%1&bookName=%2").arg(bookId).arg(name));
    }
    // Bodies sent to path, oldest first. Tests use front() and at(1) to pick a request by its
    // order, so a path must have been called before it is read that way.
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> sent;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                sent.push_back(Json::parse(call.body));
        }
        return sent;
    }
    CustomWordbookDetailPage *pageModel()
    {
        // The scene holds the QML item, and the C++ object behind it is found in its model
        // property. The result is null when the page is not shown or the property holds another
        // type.
        QQuickItem *page = scene.find(QStringLiteral("customWordbookDetailPage"));
        return page ? qobject_cast<CustomWordbookDetailPage *>(page->property("model").value<QObject *>()) : nullptr;
    }
    // Null without a page and also before the page has a state to show. Call it anew for each
    // check and do not keep the pointer, since the state changes with each action and goes away
    // with the page.
    const CustomWordbookDetailState *shown()
    {
        CustomWordbookDetailPage *model = pageModel();
        return model ? model->shownState() : nullptr;
    }
    // The top section's "单词数：" text.
    QString countText()
    {
        QQuickItem *title = scene.find(QStringLiteral("operateTitle"));
        // The text item has no name of its own, so the first child with a text property is taken.
        // Without the title the loop runs over an empty list and the result is an empty string.
        for (QQuickItem *child : title ? title->childItems() : QList<QQuickItem *>{}) {
            if (const QVariant text = child->property("text"); text.isValid())
                return text.toString();
        }
        return {};
    }
    // Looks in the page's word model and not in the scene, so a word scrolled out of view still
    // counts. The page must be open.
    bool listed(qint64 wordId)
    {
        const auto &words = pageModel()->words()->items();
        return std::any_of(words.begin(), words.end(), [wordId](const auto &row) { return row.wordId == wordId; });
    }
    // Counts row items present in the scene. A list view creates them for the visible part, so
    // this can be less than words()->count() and serves to tell that rows have appeared.
    int rows() { return static_cast<int>(scene.findAll(QStringLiteral("wordListItem")).size()); }
    bool until(const std::function<bool()> &done) { return movra::test::runUntil(done, 10'000); }
    // Checks the location now, for use inside a wait; at() does the waiting itself.
    bool isAt(const QString &path) { return router().currentMatchedLocation() == path; }
    bool at(const QString &path) { return until([&] { return isAt(path); }); }
    // Value of a key in the current location's query. A missing key gives an empty string.
    QString query(const char *key)
    {
        return QUrlQuery(QUrl(router().currentUri()).query())
            .queryItemValue(QString::fromLatin1(key));
    }
    // Back from a pushed page: the detail reloads silently.
    void back()
    {
        // Counted before the pop, because waiting for isLoading alone could succeed before the
        // refresh has begun. First the number of unit requests must grow, then the loading must
        // end.
        const std::size_t units = asked("userSelfBookV2/getSelfBookUnitList").size();
        router().pop();
        ASSERT_TRUE(at(QStringLiteral("/wordbook/my-book-detail")));
        ASSERT_TRUE(until([&] { return asked("userSelfBookV2/getSelfBookUnitList").size() > units; }));
        ASSERT_TRUE(until([&] { return shown() && !shown()->isLoading; }));
    }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name);
    }

    // The client is built when the provider is first read and not here, so the server's address is
    // asked for once the server is in use.
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
    qint64 seededBook = 0;
    qint64 emptyBook = 0;
};

TEST_F(CustomWordbookDetailEndToEndTest, UnitsWordsDeletesAndRename)
{
    ASSERT_GT(seededBook, 0);
    // Set before the page opens, so that its first request is stopped and the skeleton stays up
    // long enough to be checked and captured.
    rule({{"path", "userSelfBookV2/getSelfBookUnitList"}, {"hold", "units"}, {"times", 1}});
    openBook(seededBook, QStringLiteral("路由名"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("customWordbookDetailSkeleton"), 10'000));
    // Until the units arrive, the title is the one from the route. The two names differ on
    // purpose, so the check after the release shows that the book's own name has replaced it.
    EXPECT_EQ(pageModel()->title(), QStringLiteral("路由名"));
    EXPECT_TRUE(scene.findAll(QStringLiteral("customWordbookUnitTabs")).empty());
    EXPECT_TRUE(scene.findAll(QStringLiteral("customWordbookEditMenu")).empty());
    EXPECT_TRUE(scene.findAll(QStringLiteral("customWordbookStudyBar")).empty());
    shootEverySize(QStringLiteral("custom-wordbook-detail-skeleton"));
    server->release("units");

    ASSERT_TRUE(until([&] { return rows() > 0; }));
    EXPECT_EQ(pageModel()->title(), QStringLiteral("我的单词本"));
    // The first page holds 20 words, while the heading below counts all 60 of the unit.
    EXPECT_EQ(pageModel()->words()->count(), 20);
    // One item for each of the two names: the first and the third of the three units both have a
    // tab.
    EXPECT_EQ(scene.findAll(QStringLiteral("tab0")).size() + scene.findAll(QStringLiteral("tab2")).size(), 2u);
    EXPECT_EQ(countText(), QStringLiteral("单词数：60"));
    shootEverySize(QStringLiteral("custom-wordbook-detail"));

    // The covers.
    for (const int cover : {1, 2, 0}) {
        // Ends with 0 to restore the normal view for the steps that follow. That view has already
        // been captured, hence the condition on the screenshot.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("coverSegment%1").arg(cover), 0,
                                   [&] { return shown()->showIndex == cover; }));
        if (cover != 0)
            shootEverySize(QStringLiteral("custom-wordbook-detail-cover-%1").arg(cover));
    }

    // Load more at the list's end: 15 after the last loaded word.
    QQuickItem *list = scene.find(QStringLiteral("customWordbookWords"));
    ASSERT_TRUE(list);
    // The id of the last loaded word marks where the next page starts, so it is noted before more
    // words are loaded.
    const qint64 twentieth = shown()->wordList.back().wordsBasicId.value_or(0);
    // Scrolls to the end again on each check, since the end moves as words are added. 20 words and
    // one further page of 15 make 35.
    ASSERT_TRUE(until([&] {
        if (auto *view = list->property("listView").value<QQuickItem *>())
            QMetaObject::invokeMethod(view, "positionViewAtEnd");
        return pageModel()->words()->count() >= 35;
    }));
    // Index 1 is the second request for words, the first one sent by scrolling. It continues after
    // the twentieth word.
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").at(1)["startWordsId"], twentieth);
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").at(1)["pageSize"], 15);
    // Back to the top, so that row 0 in the taps below is the first word of the list again.
    QMetaObject::invokeMethod(list->property("listView").value<QQuickItem *>(), "positionViewAtBeginning");

    // A single delete: cancelled, then confirmed.
    const qint64 first = shown()->wordList.front().wordsBasicId.value_or(0);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListTile_delete")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListTile_delete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    // Opening the dialog records which word is meant. Cancelling sets this back to -1 and sends
    // nothing.
    EXPECT_EQ(shown()->removeWordId, first);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupCancel"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) == nullptr; }));
    EXPECT_EQ(shown()->removeWordId, -1);
    EXPECT_TRUE(asked("userSelfBookV2/removeSelfBookWords").empty());
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListTile_delete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    // Waits for the word to leave the model, which comes after the request, so front() below has
    // an entry.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0, [&] { return !listed(first); }));
    EXPECT_EQ(asked("userSelfBookV2/removeSelfBookWords").front()["wordsBasicId"], first);
    // The heading follows the deletion: 60 less 1.
    EXPECT_EQ(countText(), QStringLiteral("单词数：59"));

    // Batch delete from the edit menu: two words checked, "确认" at once.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                               [&] { return scene.find(QStringLiteral("menuRow2")) != nullptr; }));
    // Editing replaces the study bar with the check bar and the cancel button, as the next checks
    // confirm.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuRow2"), 0, [&] { return shown()->showAllcheck; }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("customWordbookCheckBar")));
    EXPECT_EQ(scene.findAll(QStringLiteral("customWordbookEditCancel")).size(), 1u);
    EXPECT_TRUE(scene.findAll(QStringLiteral("customWordbookStudyBar")).empty());
    for (const std::size_t row : {0u, 1u})
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListCheckBox"), row,
                                   [&] { return shown()->selectWordList.size() == row + 1; }));
    // A copy, because the deletion changes the state this list belongs to and the ids are needed
    // afterwards.
    const std::vector<qint64> checked = shown()->selectWordList;
    shootEverySize(QStringLiteral("custom-wordbook-detail-edit"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("checkConfirmButton"), 0,
                               [&] { return !listed(checked[0]) && !listed(checked[1]); }));
    const Json batch = asked("userSelfBookV2/userSelfWordBatchDeletion").front();
    // The ids are sent in the order in which they were checked.
    EXPECT_EQ(batch["idList"].get<std::vector<qint64>>(), checked);
    EXPECT_EQ(batch["isAllCheck"], 0) << "two of 59 words";
    EXPECT_FALSE(shown()->showAllcheck);
    // 59 less the two checked words, and the page has left editing by itself.
    EXPECT_EQ(countText(), QStringLiteral("单词数：57"));

    // Rename through the title.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookDetailTitle"), 0,
                               [&] { return scene.find(QStringLiteral("addBookField")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookTitle")), QStringLiteral("修改词本名称"));
    // The field starts with the current name, not with the name from the route.
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookField")), QStringLiteral("我的单词本"));
    scene.find(QStringLiteral("addBookField"))->setProperty("text", QStringLiteral("新名字"));
    // The title changes without reopening the page, so the new name has reached the state shown.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addBookConfirm"), 0,
                               [&] { return pageModel()->title() == QStringLiteral("新名字"); }));
    EXPECT_EQ(asked("userSelfBook/updateSelfBook").front()["bookName"], "新名字");
}

TEST_F(CustomWordbookDetailEndToEndTest, EachActionReachesItsRoute)
{
    ASSERT_GT(seededBook, 0);
    openBook(seededBook, QStringLiteral("我的单词本"));
    ASSERT_TRUE(until([&] { return rows() > 0; }));
    // Taken while the detail is shown: on the pages opened below, shown() may have no state to
    // read.
    const QString book = QString::number(seededBook);
    const QString unit = QString::number(shown()->unitId);
    const QString firstWord = QString::number(shown()->wordList.front().wordsBasicId.value_or(0));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                               [&] { return scene.find(QStringLiteral("menuRow0")) != nullptr; }));
    // Rows are addressed by position: 0 edits the units, 1 the words, and 2, used in the test
    // above, starts the batch deletion.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuRow0"), 0, [&] { return isAt(QStringLiteral("/wordbook/unit-list-edit")); }));
    EXPECT_EQ(query("bookId"), book);
    back();

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                               [&] { return scene.find(QStringLiteral("menuRow1")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuRow1"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/unit-word-edit-list")); }));
    // The route has to carry the unit being shown, by id and by name.
    EXPECT_EQ(query("unitId"), unit);
    EXPECT_EQ(query("unitName"), QStringLiteral("Unit 1"));
    back();

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studySecondButton"), 0, [&] { return isAt(QStringLiteral("/wordbook/detail")); }));
    back();
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studyFirstButton"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/fast-learning")); }));
    // The learning page is told the book, the unit and the first word to start from.
    EXPECT_EQ(query("selectType"), QStringLiteral("4"));
    EXPECT_EQ(query("unitId"), unit);
    EXPECT_EQ(query("initWordsBasicId"), firstWord);
    back();
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studyAction1"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/series-list")); }));
    EXPECT_EQ(query("listType"), QStringLiteral("4")) << "selfBook";
    EXPECT_EQ(query("courseId"), book);
    EXPECT_EQ(query("unitId"), unit);
    back();

    // The empty third unit: no word to start with, "修改单词" adds words.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab2"), 0,
                               [&] { return shown()->tabCurrentIndex == 2 && !shown()->isLoading; }));
    // The tab is selected before its words are known, so the empty list is awaited separately.
    ASSERT_TRUE(until([&] { return pageModel()->words()->count() == 0; }));
    // With no first word there is nothing to study: the page shows a message and the location
    // stays the same.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studySecondButton"), 0, [&] {
        return toasts().contains(QStringLiteral("单词或教材信息异常，请刷新后重试"));
    }));
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/wordbook/my-book-detail"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                               [&] { return scene.find(QStringLiteral("menuRow1")) != nullptr; }));
    // The same menu row led to the word editing list for a unit with words. For an empty unit it
    // leads to adding words.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuRow1"), 0, [&] { return isAt(QStringLiteral("/wordbook/add-words")); }));
    EXPECT_EQ(query("unitName"), QStringLiteral("Unit 3"));
    back();
    EXPECT_EQ(shown()->tabCurrentIndex, 2) << "the refresh keeps the unit";

    // This action opens a dialog over the page instead of another route, so the scene is checked
    // and not the location.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studyAction0"), 0,
                               [&] { return scene.find(QStringLiteral("unitTrainingModal")) != nullptr; }));
}

TEST_F(CustomWordbookDetailEndToEndTest, ATabTappedWhileAPageLoadsStaysUnselected)
{
    openBook(seededBook, QStringLiteral("我的单词本"));
    // The first page of words must be in before the hold is set, otherwise the hold would catch
    // that request and not the one from loadMore().
    ASSERT_TRUE(until([&] { return rows() > 0 && pageModel()->tabController(); }));
    rule({{"path", "userSelfBookV2/getSelfBookWords"}, {"hold", "page"}, {"times", 1}});
    pageModel()->loadMore(QJSValue());
    // Waits until the request has really arrived at the server, so the page is certain to be
    // loading when the tab is tapped.
    ASSERT_TRUE(until([&] { return server->waitingAtHolds()["page"] == 1; }));
    ASSERT_TRUE(shown()->isLoading);
    // A single tap followed by the event loop, because no change is expected and there is nothing
    // to wait for.
    scene.tap(QStringLiteral("tab1"));
    movra::test::processPending();
    EXPECT_EQ(shown()->tabCurrentIndex, 0);
    // The strip has an index of its own that a tap could move ahead of the page, so both are
    // compared.
    EXPECT_EQ(pageModel()->tabController()->index(), 0) << "the strip shows the unit still shown";
    server->release("page");
    ASSERT_TRUE(until([&] { return !shown()->isLoading; }));
    // The same tap works once the loading has ended, so the earlier one was refused because of the
    // loading and not because it missed.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab1"), 0, [&] { return shown()->tabCurrentIndex == 1; }));
    EXPECT_EQ(pageModel()->tabController()->index(), 1);
}

TEST_F(CustomWordbookDetailEndToEndTest, ABookWithoutUnitsAndABadId)
{
    ASSERT_GT(emptyBook, 0);
    openBook(emptyBook, QStringLiteral("空词本"));
    ASSERT_TRUE(until([&] { return shown() != nullptr; }));
    // Without units the words are asked for with unit id 0, and the page still reaches its normal
    // view with the study bar.
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").back()["unitId"], 0);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("customWordbookStudyBar")));
    EXPECT_TRUE(scene.findAll(QStringLiteral("customWordbookUnitTabs")).empty());
    shootEverySize(QStringLiteral("custom-wordbook-detail-no-units"));

    // Zero, text that is not a number and a missing id all have to end at the same message.
    for (const QString &location : {QStringLiteral("/wordbook/my-book-detail?bookId=0"),
                                    QStringLiteral("/wordbook/my-book-detail?bookId=abc"),
                                    QStringLiteral("/wordbook/my-book-detail")}) {
        SCOPED_TRACE(location.toStdString());
        router().open(location);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("invalidRouteMessage"), 10'000));
        // The named item is just the text. The error is a property of one of its ancestors, so the
        // loop climbs until it finds an item that has it, or ends with null at the top.
        QQuickItem *invalid = scene.find(QStringLiteral("invalidRouteMessage"));
        while (invalid && !invalid->property("error").isValid())
            invalid = invalid->parentItem();
        ASSERT_TRUE(invalid);
        EXPECT_EQ(invalid->property("error").toString(), QStringLiteral("缺少或无效的必传路由参数：bookId"));
        // Removes the invalid page, so the next location does not find the message of this one.
        router().pop();
    }
}

} // namespace
} // namespace movra::features::wordbook::my_book
