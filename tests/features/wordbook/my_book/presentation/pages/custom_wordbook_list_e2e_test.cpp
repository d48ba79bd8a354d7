// The custom wordbook list in the application's router against the
// in-process stand-in, logged in: the seeded books and the two saved books,
// the empty wrong-word book, a cancelled dialog that sends nothing, create,
// rename, pin with its slide, delete. Screenshots at the three window sizes
// go to the build folder's screenshots/ when the platform can draw.

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_page.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"

#include "tests/support/await_task.h"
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

namespace movra::features::wordbook::my_book {
namespace {

using platform::Json;

tools::StandInOptions customListStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class CustomWordbookListEndToEndTest : public movra::test::StandInTest
{
protected:
    CustomWordbookListEndToEndTest() : StandInTest(customListStandInOptions()) {}

    // The QML registrations come before the router is shown, and the login comes before both the
    // router and the first route, so the pages start with a session in place.
    void SetUp() override
    {
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        registerCustomWordbookListQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Both store callbacks answer true for any guide kind, so the outcome does not depend on
        // flags kept from an earlier run.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString phone = QStringLiteral("13800000001");
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        // A reply without a token logs in with an empty string instead of stopping here, so such a
        // reply would only show up in later requests.
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
        // The loopback switch is static and shared by the whole process, so its old value is kept
        // for TearDown to put back.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    // Undoes the two settings that outlive the fixture, the loopback switch and the guide store,
    // so that later tests in the same process do not inherit them.
    void TearDown() override
    {
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        FirstUseGuideController::resetForTests();
    }

    // The method has the same name as the router namespace. The qualified name still resolves,
    // because lookup of a name before :: ignores functions.
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Gives one entry per recorded call with exactly this path, in recorded order. The entry is
    // the body when the call has no query, otherwise the value of its first query parameter: a
    // create yields the plain book name, a rename yields JSON to parse. An empty result means that
    // no such call was recorded.
    std::vector<std::string> asked(const std::string &path) const
    {
        std::vector<std::string> sent;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                sent.push_back(call.query.empty() ? call.body : call.query.front().second);
        }
        return sent;
    }
    // Null while the page item is not in the scene. The test uses the result without a check, so
    // call it only once the list is known to be shown.
    CustomWordbookListPage *pageModel()
    {
        QQuickItem *page = scene.find(QStringLiteral("customWordbookListPage"));
        return page ? qobject_cast<CustomWordbookListPage *>(page->property("model").value<QObject *>()) : nullptr;
    }
    // Reads the names in the order findAll returns the cells. A single cell that is not fully
    // opaque makes the whole result empty, so a polling caller goes on waiting. An empty result
    // therefore does not prove that the list has no books.
    std::vector<QString> shownNames()
    {
        std::vector<QString> names;
        for (QQuickItem *cell : scene.findAll(QStringLiteral("customWordbookCell"))) {
            if (cell->opacity() < 1.0)
                return {}; // mid-switch
            // The search stays within the cell's own children, so each name belongs to its cell
            // although all names share one object name.
            names.push_back(cell->findChild<QQuickItem *>(QStringLiteral("customWordbookName"))->property("text").toString());
        }
        return names;
    }
    // Compares the whole list, so count and order must both match. A reload that brings the right
    // books in the wrong order runs into the limit and returns false.
    bool showsNames(const std::vector<QString> &names)
    {
        return movra::test::runUntil([&] { return shownNames() == names; }, 10'000);
    }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name);
    }
    // Types `name` into the open name dialog and confirms it.
    bool enterName(const QString &name, const std::function<bool()> &sent)
    {
        if (!scene.waitFor(QStringLiteral("addBookField")))
            return false;
        // Setting the property replaces the text as a whole, so a rename does not have to clear
        // the old name first.
        scene.find(QStringLiteral("addBookField"))->setProperty("text", name);
        // Success is judged by the caller's condition, here a call seen by the server, and not by
        // the dialog closing.
        return scene.tapUntil(QStringLiteral("addBookConfirm"), 0, sent);
    }

    // The lambda reads the base URL when it is called, not when this member is set up, so the
    // server has to exist by the first read of the client.
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    bool loopbackBefore = false;
    // Declared after the container and so destroyed before it: the engine's registrations were
    // given that container and must not outlive it.
    movra::test::QuickScene scene;
};

// Each change is followed by a wait until the page is no longer busy. The page runs one change at
// a time and ignores a second one, so without the wait the next confirmed dialog could send
// nothing.
TEST_F(CustomWordbookListEndToEndTest, BooksAreCreatedRenamedPinnedAndDeleted)
{
    // Holds back the first list reply until release("list"), which keeps the skeleton on screen
    // long enough to check it. With times at 1 the reloads after later changes are not held. The
    // rule must be in place before the page is opened.
    rule({{"path", "userSelfBookV2/selfBookList"}, {"hold", "list"}, {"times", 1}});
    router().open(QStringLiteral("/wordbook/my-book-list"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("customWordbookListSkeleton"), 10'000));
    shootEverySize(QStringLiteral("custom-wordbook-list-skeleton"));
    server->release("list");
    const QString seeded = QStringLiteral("我的单词本");
    const QString empty = QStringLiteral("空词本");
    ASSERT_TRUE(showsNames({seeded, empty}));
    EXPECT_EQ(scene.textOf(QStringLiteral("customWordbookEditToggle")), QStringLiteral("编辑"));
    EXPECT_EQ(scene.findAll(QStringLiteral("customWordbookCreateCell")).size(), 1u);
    EXPECT_EQ(scene.findAll(QStringLiteral("savedCollectBook")).size(), 1u);
    EXPECT_EQ(scene.findAll(QStringLiteral("savedWrongBook")).size(), 1u);
    shootEverySize(QStringLiteral("custom-wordbook-list"));

    // The wrong-word book of a new account is empty.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("savedWrongBook"), 0,
                               [&] { return toasts().contains(QStringLiteral("暂无错词!")); }));

    // A cancelled create dialog sends nothing.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookCreateCell"), 0,
                               [&] { return scene.find(QStringLiteral("addBookField")) != nullptr; }));
    // Create and rename share one dialog and its object names, so the title is what tells them
    // apart.
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookTitle")), QStringLiteral("词书名称"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addBookCancel"), 0,
                               [&] { return scene.find(QStringLiteral("addBookField")) == nullptr; }));
    // Lets work that is already queued run first; otherwise the check for no call could pass
    // merely because it came too early.
    movra::test::processPending();
    EXPECT_TRUE(asked("userSelfBook/addSelfBook").empty());

    // Create: the new book arrives with the reload.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookCreateCell"), 0,
                               [&] { return scene.find(QStringLiteral("addBookField")) != nullptr; }));
    // The spaces around the name are there for the trim check below: " 新书 " is typed and "新书" must
    // be sent.
    ASSERT_TRUE(enterName(QStringLiteral(" 新书 "), [&] { return !asked("userSelfBook/addSelfBook").empty(); }));
    const QString created = QStringLiteral("新书");
    EXPECT_EQ(asked("userSelfBook/addSelfBook").front(), "新书") << "the dialog trims the name";
    // The new book comes last, at index 2, which is the index the rename and pin taps below rely
    // on.
    ASSERT_TRUE(showsNames({seeded, empty, created}));
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("词本创建成功")); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return !pageModel()->busy(); }));

    // Edit mode: rename the new book.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookEditToggle"), 0, [&] { return pageModel()->editShow(); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("customWordbookEditToggle")), QStringLiteral("取消"));
    EXPECT_EQ(scene.findAll(QStringLiteral("customWordbookEditBar")).size(), 3u) << "one per book";
    shootEverySize(QStringLiteral("custom-wordbook-list-edit"));
    // Index 2 picks the third book's button, so the field must open with the name just created.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookRename"), 2,
                               [&] { return scene.find(QStringLiteral("addBookField")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookTitle")), QStringLiteral("修改词书名称"));
    EXPECT_EQ(scene.textOf(QStringLiteral("addBookField")), created);
    ASSERT_TRUE(enterName(QStringLiteral("改名"), [&] { return !asked("userSelfBook/updateSelfBook").empty(); }));
    const QString renamed = QStringLiteral("改名");
    ASSERT_TRUE(showsNames({seeded, empty, renamed}));
    EXPECT_EQ(pageModel()->moveFromIndex(), -1) << "a rename keeps the order";
    ASSERT_TRUE(movra::test::runUntil([&] { return !pageModel()->busy(); }));

    // Pin the third book: it slides to the front, edit mode ends.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookPin"), 2,
                               [&] { return !asked("userSelfBook/topUserSelfWordsBook").empty(); }));
    // Only one rename has been sent so far, so the first entry is its JSON body.
    EXPECT_EQ(Json::parse(asked("userSelfBook/updateSelfBook").front())["bookName"], "改名");
    ASSERT_TRUE(showsNames({renamed, seeded, empty}));
    // The value is the index the pinned book had before the reload: it stood third in {seeded,
    // empty, renamed} and now stands first, so it moved from 2.
    EXPECT_EQ(pageModel()->moveFromIndex(), 2);
    EXPECT_FALSE(pageModel()->editShow());
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("置顶成功")); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return !pageModel()->busy(); }));

    // A cancelled delete sends nothing; a confirmed one drops the book.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookEditToggle"), 0, [&] { return pageModel()->editShow(); }));
    // Index 0 is now the renamed book, as the pin moved it to the front; the message below must
    // name it, with 0 words since none were added.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookDelete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")),
              QStringLiteral("《改名》包含0个单词，删除操作无法撤回。"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupCancel"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) == nullptr; }));
    movra::test::processPending();
    EXPECT_TRUE(asked("userSelfBookV2/deleteUserSelfBookById").empty());
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookDelete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                               [&] { return !asked("userSelfBookV2/deleteUserSelfBookById").empty(); }));
    // Unlike a pin, a delete leaves edit mode on: the loop below taps delete again without
    // touching the toggle.
    ASSERT_TRUE(showsNames({seeded, empty}));
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("删除成功")); }));

    // Without custom books only the create cell stays.
    for (int i = 0; i < 2; ++i) {
        // The previous delete may still be reloading. A delete confirmed while the page is busy
        // would be ignored, and the call count below would not grow.
        ASSERT_TRUE(movra::test::runUntil([&] { return !pageModel()->busy(); }));
        // Index 0 works in both rounds because the list shrinks: the first round removes the
        // seeded book, the second the empty one.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("customWordbookDelete"), 0,
                                   [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
        // One delete is already recorded, so a check for any call would pass at once. The count
        // must grow instead, from 1 to 2 and then from 2 to 3.
        const std::size_t before = asked("userSelfBookV2/deleteUserSelfBookById").size();
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                                   [&] { return asked("userSelfBookV2/deleteUserSelfBookById").size() > before; }));
    }
    // Counts the cells directly, because shownNames() is also empty in the middle of a switch and
    // would pass too early.
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("customWordbookCell")).empty(); }, 10'000));
    EXPECT_EQ(scene.findAll(QStringLiteral("customWordbookCreateCell")).size(), 1u);
    shootEverySize(QStringLiteral("custom-wordbook-list-empty"));
}

} // namespace
} // namespace movra::features::wordbook::my_book
