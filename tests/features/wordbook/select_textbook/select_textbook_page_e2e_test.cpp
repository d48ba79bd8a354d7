// The page of "/wordbook/select-book" in the application's router, with the
// wordbook home below it, against the in-process stand-in (its grade
// catalogue, generated covers, choices, upload and photo search): a
// logged-in pupil picks a book from the second tab's sheet and lands on the
// home with it; logged out, a book tap asks for login and writes nothing;
// which tab's chips open the sheet in either mode; a failed choice; the
// photo search through the picker seam. Screenshots of the catalogue, the
// sheet and the skeleton at the three window sizes go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/select_textbook/recognized_books.h"
#include "features/wordbook/select_textbook/select_textbook_controller.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"
#include "features/wordbook/select_textbook/select_textbook_qml.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "core/storage/app_storage.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "shared/upload/ali_oss_upload_service.h"
#include "shared/widgets/app_dialogs.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <functional>

namespace movra::features::wordbook {
namespace {

// Used both to ask for the verification code and to log in with it, so the two requests in login()
// name the same number.
constexpr const char *kSelectFamilyPhone = "13800000001";
const QString kPickedCover = QStringLiteral(MOVRA_IMAGE_FIXTURES_DIR "/cover_101.png");

// A free function because its result goes to the base class constructor, which runs before the
// fixture has members of its own.
tools::StandInOptions selectTextbookStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

// The name goes into the failure trace and the screenshot's file name, so two sizes with one name
// would overwrite each other's pictures.
struct SelectWindowSize
{
    const char *name;
    QSize size;
};

// Tests pick entries by position: 0 is the phone and 2 the tablet in landscape. A new size must
// not shift these two. The check on the top picture also relies on only the landscape entry being
// 1280 wide or more.
const SelectWindowSize kSelectWindowSizes[] = {
    {"phone", {400, 800}},
    {"tablet-portrait", {800, 1280}},
    {"tablet-landscape", {1280, 720}},
};

// Drives the real router and pages in an offscreen-sized window, with a container whose overrides
// point the network client, the login prompt, the photo picker and the upload at the test. A test
// logs in first if it needs to, sets its server rules, then calls open() and taps items by object
// name.
class SelectTextbookPageEndToEndTest : public movra::test::StandInTest
{
protected:
    SelectTextbookPageEndToEndTest() : StandInTest(selectTextbookStandInOptions()) {}

    // The three page registrations and the router's get the same engine, and the pages get the
    // same container, so what a test reads from `app` is the state the pages work on.
    void SetUp() override
    {
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        registerSelectTextbookQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The covers and the upload host are the stand-in's loopback http.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        // The flag is static and outlives the test, so the old value is saved just before and put
        // back in TearDown. Without that, later tests in the same process would run with loopback
        // http allowed.
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
    }
    void TearDown() override { vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore); }
    bool loopbackBefore = false;

    // The home at "/wordbook" with the selection page of `type` pushed on it,
    // over the page at `under` when one is given.
    void open(QSize size, const QString &type = {}, const QString &under = {})
    {
        // The size is set before the pages are built, so their first layout is already the one for
        // the wanted window.
        scene.resize(size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        // The home goes in as the base of the stack and the later pages are opened on top of it.
        // That is why a finished choice can return to "/wordbook", or to the page at `under`.
        router().go(QStringLiteral("/wordbook"));
        // The home stores the server's current book on the device, where
        // the selection page reads it.
        if (homeStoresBook) {
            // Without this wait the selection page could open before the device holds the book,
            // and the badge on the current book would depend on timing. It is skipped when no
            // choice was made, as there would be nothing to wait for.
            EXPECT_TRUE(movra::test::runUntil([] { return CurrentBookStore::read().has_value(); }, 10'000));
        }
        // Must come before the selection page, so that leaving the selection page uncovers this
        // one and not the home.
        if (!under.isEmpty())
            router().open(under);
        router().open(type.isEmpty() ? QStringLiteral("/wordbook/select-book")
                                     : QStringLiteral("/wordbook/select-book?type=") + type);
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }

    // The bodies of the requests whose path equals `path` exactly, in the order of the server's
    // call list. Choices made by loginWithBook() are included, so tests take the last one or
    // compare with an earlier count.
    std::vector<std::string> asked(const std::string &path) const
    {
        std::vector<std::string> bodies;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                bodies.push_back(call.body);
        }
        return bodies;
    }
    void login()
    {
        // The code is requested before it is used, as a pupil would do it. The server's reply is
        // then turned into a session in `app`; a reply without a token gives an empty string
        // there.
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kSelectFamilyPhone)));
        const auto reply =
            movra::test::await(
                accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kSelectFamilyPhone)}))
                .data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName},
                                                    reply.domainId, reply.token.value_or(QString())));
    }
    void loginWithBook(qint64 bookId)
    {
        login();
        // Goes straight through the repository, without the page, so the server knows the book but
        // the device does not yet. It leaves one "userBook/addChoice" call on record, which later
        // counts have to allow for.
        movra::test::await(app.read(wordBookRepositoryProvider)->userBookAddChoice(bookId));
        homeStoresBook = true;
    }
    // Set by loginWithBook() and read by open(), so the login has to come before the page is
    // opened.
    bool homeStoresBook = false;
    // The "拍照找书" bars drawn now.
    int shownPhotoBars() const
    {
        int shown = 0;
        // Walks the item tree and drops a whole branch at the first hidden or fully transparent
        // item. An item's own opacity does not tell that its parent is faded out, so checking only
        // the bar would count bars nobody sees. A std::function is used because the walk calls
        // itself.
        const std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            if (item->objectName() == QLatin1String("selectTextbookExportBar"))
                ++shown;
            for (QQuickItem *child : item->childItems())
                count(child);
        };
        count(scene.window.contentItem());
        return shown;
    }
    bool hasToast(const QString &message) const { return toasts().contains(message); }
    // Taps the named item once a settled tab page shows it inside the window.
    void tapShown(const QString &name)
    {
        // The first wait covers an item that does not exist yet, the second one that exists but is
        // still off screen or sliding. Both stop the helper with the item's name in the message.
        ASSERT_TRUE(scene.waitFor(name, 10'000)) << name.toStdString();
        ASSERT_TRUE(movra::test::runUntil([&] {
            // The item is looked up again on each pass, since a page may rebuild its items between
            // two passes and an old pointer would dangle.
            QQuickItem *item = scene.find(name);
            // While the tab pages slide, a position measured now is wrong by the time the tap
            // lands. Where there are no tab pages the check is passed over.
            QQuickItem *pages = scene.find(QStringLiteral("selectTextbookTabPages"));
            if (!item || (pages && pages->property("moving").toBool()))
                return false;
            // The centre is what has to lie inside the window. In the 400 wide phone window, a
            // chip on the next tab page centred at x = 600 is refused until its page has slid in.
            const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            return at.x() > 0 && at.x() < scene.window.width() && at.y() > 0 && at.y() < scene.window.height();
        }, 10'000)) << name.toStdString();
        scene.tap(name);
    }
    // Once every shown cover and the top picture have loaded or failed.
    void shoot(const QString &name)
    {
        // The result is ignored on purpose of the flow: if a picture still loads after ten
        // seconds, the screenshot is taken anyway and the test goes on.
        movra::test::runUntil([&] { return picturesSettled(scene.window.contentItem()); }, 10'000);
        scene.screenshot(QStringLiteral(MOVRA_SELECT_SCREENSHOT_DIR), name);
    }
    static bool picturesSettled(QQuickItem *item)
    {
        // A hidden branch counts as settled. It does not appear in the screenshot, and a picture
        // in it might stay in the loading state for good.
        if (!item->isVisible())
            return true;
        const QString name = item->objectName();
        if (name == QLatin1String("bookCardCoverPicture") || name == QLatin1String("selectTextbookTopImage")) {
            // The named items wrap the real picture in their `image` property. A missing one
            // counts as settled, and so does a failed load, because only the loading state holds
            // the wait up.
            const auto *picture = item->property("image").value<QObject *>();
            if (picture && picture->property("status").toInt() == 2) // Image.Loading
                return false;
        }
        const auto children = item->childItems();
        return std::all_of(children.begin(), children.end(), [](QQuickItem *child) { return picturesSettled(child); });
    }

    // Read when the picker hook runs, not when the container is built, so a test can set another
    // path before it taps.
    QString pickedPath = kPickedCover;
    platform::Container app{{.overrides = {
        core::apiHttpClientProvider.overrideWith(
            [this](platform::Ref &) { return makeClient(QString::fromStdString(server->baseUrl())); }),
        selectTextbookPageHooksProvider.overrideWith([this](platform::Ref &) {
            SelectTextbookPageHooks hooks;
            // Stands in for the login dialog: it counts the call and finishes at once, leaving the
            // pupil logged out. Tests read `loginPrompts` to see which tap asked.
            hooks.showLoginPrompt = [this](QObject *) -> QCoro::Task<void> {
                ++loginPrompts;
                co_return;
            };
            // Answers with a path straight away, so no system picker opens. An empty optional is
            // the type's way to say that nothing was picked.
            hooks.pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                co_return pickedPath;
            };
            return hooks;
        }),
        bookSearchUploadProvider.overrideWith([](platform::Ref &ref) -> BookSearchUpload {
            // The upload service has its own switch for loopback http, apart from the image
            // cache's one in SetUp. Without it the upload to the local server would not be
            // allowed.
            shared::AliOssUploadService::Options options;
            options.allowLoopbackHttp = true;
            auto service =
                std::make_shared<shared::AliOssUploadService>(ref.watch(core::apiHttpClientProvider), options);
            // The closure holds the shared pointer, which keeps the service alive for as long as
            // the upload function itself exists.
            return [service](QString path) { return service->uploadBookSearch(std::move(path)); };
        })}}};
    int loginPrompts = 0;
    // Declared after `app` so that it is destroyed before it: the engine in the scene has pages
    // registered with that container and must go first.
    movra::test::QuickScene scene;
};

TEST_F(SelectTextbookPageEndToEndTest, ALoggedInPupilPicksABookFromTheSecondTabsSheetAndLandsOnTheHomeWithIt)
{
    // Book 101 is chosen beforehand so that the test can tell the old book from the new one, 113,
    // everywhere it looks.
    loginWithBook(101);
    open(kSelectWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("filterChip_0_1"), 10'000));
    // The current book (101) is marked on the first tab.
    EXPECT_TRUE(scene.waitFor(QStringLiteral("selectedBadge"), 10'000));
    for (const auto &c : kSelectWindowSizes) {
        SCOPED_TRACE(c.name);
        scene.resize(c.size);
        ASSERT_TRUE(scene.waitForFrame());
        // No top picture in tablet landscape.
        QQuickItem *top = scene.find(QStringLiteral("selectTextbookTopImage"));
        // Widths 400 and 800 expect the picture, 1280 does not. An item that is absent and one
        // that is merely hidden both count as not shown.
        EXPECT_EQ(top != nullptr && top->isVisible(), c.size.width() < 1280);
        shoot(QStringLiteral("select-textbook-catalogue-%1").arg(QString::fromLatin1(c.name)));
    }

    // The loop above ends in tablet landscape, so the phone size is restored before the taps.
    scene.resize(kSelectWindowSizes[0].size);
    tapShown(QStringLiteral("tab1"));
    // The numbers in the name are the tab and the chip within it, both from zero: this is the
    // second chip of the second tab.
    tapShown(QStringLiteral("filterChip_1_1"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sheetBookCard0"), 10'000));
    for (const auto &c : kSelectWindowSizes) {
        SCOPED_TRACE(c.name);
        scene.resize(c.size);
        ASSERT_TRUE(scene.waitForFrame());
        shoot(QStringLiteral("select-textbook-sheet-%1").arg(QString::fromLatin1(c.name)));
    }
    scene.resize(kSelectWindowSizes[0].size);
    // A frame has to pass after the resize, otherwise the tap could aim at the card's place in the
    // landscape layout.
    ASSERT_TRUE(scene.waitForFrame());
    scene.tap(QStringLiteral("sheetBookCard0"));

    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/wordbook"; }, 10'000));
    EXPECT_TRUE(hasToast(QStringLiteral("选择成功")));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("bookSheet")));
    const auto choices = asked("userBook/addChoice");
    // Stops here when the list is empty, because back() on an empty vector is undefined. The last
    // entry is the tapped book; the first came from the login.
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(platform::Json::parse(choices.back())["bookId"], 113);
    const auto stored = CurrentBookStore::read();
    ASSERT_TRUE(stored);
    // The device copy has to match what the server was sent, since the home and the selection page
    // read the current book from there.
    EXPECT_EQ(stored->autoId, 113);
    // Fourth grade's second edition.
    EXPECT_EQ(CurrentBookStore::readClassify(), (std::vector<qint64>{4, 12}));
    // A successful choice writes an empty list under this key. The logged-out test checks the
    // opposite, that the key has no value at all.
    EXPECT_EQ(core::AppStorage::getString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList)), "[]");
    // The title is polled because the home shows the new book only after it has refreshed, which
    // may be later than the change of location.
    EXPECT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("bookTitleText")) == QStringLiteral("四年级上册"); }, 10'000));
    shoot(QStringLiteral("select-textbook-home-after-choice-phone"));
}

TEST_F(SelectTextbookPageEndToEndTest, LoggedOutABookTapOrTheHistoryAsksForLoginAndWritesNothing)
{
    // Nobody is logged in, so `homeStoresBook` is still false and open() goes on without waiting
    // for a stored book.
    open(kSelectWindowSizes[0].size);
    tapShown(QStringLiteral("bookCard_0_0"));
    ASSERT_TRUE(movra::test::runUntil([&] { return loginPrompts == 1; }, 10'000));

    // "历史记录" sits centred on the bar's title at every size.
    const auto historyOffCentre = [&]() -> qreal {
        // Returns how far the button's centre lies below the title's centre, in scene pixels; a
        // negative value means above.
        QQuickItem *button = scene.find(QStringLiteral("historyButton"));
        for (QQuickItem *title : scene.findAll(QStringLiteral("navBarTitle"))) {
            // More than one page may have a title of this name, the home below included. Only the
            // title that shares its grandparent's parent level with the button belongs to the same
            // bar.
            if (button && title->parentItem()->parentItem() == button->parentItem()->parentItem())
                return button->mapToScene(QPointF(0, button->height() / 2)).y() -
                       title->mapToScene(QPointF(0, title->height() / 2)).y();
        }
        // Far beyond the tolerance, so a button or title that is not there yet keeps the wait
        // going and never passes as centred.
        return 1e9;
    };
    for (const auto &size : kSelectWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        EXPECT_TRUE(movra::test::runUntil([&] { return std::abs(historyOffCentre()) < 1; }, 10'000))
            << historyOffCentre();
    }
    scene.resize(kSelectWindowSizes[0].size);

    scene.tap(QStringLiteral("historyButton"));
    // The count has to go from 1 to 2, which shows that the history button asked by itself and the
    // earlier book tap is not counted again.
    ASSERT_TRUE(movra::test::runUntil([&] { return loginPrompts == 2; }, 10'000));
    EXPECT_TRUE(asked("userBook/addChoice").empty());
    EXPECT_FALSE(CurrentBookStore::read());
    EXPECT_FALSE(core::AppStorage::getString(QString::fromLatin1(WordbookStorage::kUnripeWordIdList)));
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook/select-book");
}

// A cover that answers with something that is no picture leaves its box
// in the placeholder colour, the size of the others, so no card moves.
TEST_F(SelectTextbookPageEndToEndTest, ACoverThatIsNoPictureShowsThePlaceholderOfTheSameSize)
{
    // Set before open(), as the cover is requested while the page builds. JSON comes back where a
    // picture is expected.
    rule({{"path", "static/image/cover_101.png"}, {"data", {{"not", "a picture"}}}});
    open(kSelectWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("bookCard_0_0"), 10'000));
    QQuickItem *broken = nullptr;
    QQuickItem *fine = nullptr;
    ASSERT_TRUE(movra::test::runUntil([&] {
        // Both pointers are cleared on each pass, so that a cover found earlier and since rebuilt
        // is not carried over.
        broken = fine = nullptr;
        for (QQuickItem *cover : scene.findAll(QStringLiteral("bookCardCover"))) {
            const QString address = cover->property("address").toString();
            if (address.endsWith(QLatin1String("cover_101.png")) && cover->property("failed").toBool())
                broken = cover;
            else if (!address.isEmpty() && !cover->property("failed").toBool())
                fine = cover;
        }
        return broken && fine && picturesSettled(scene.window.contentItem());
    }, 10'000));
    // Looks at direct children only, so a placeholder of another cover deeper in the tree cannot
    // be returned by mistake.
    const auto child = [](QQuickItem *cover, const char *name) -> QQuickItem * {
        for (QQuickItem *item : cover->childItems()) {
            if (item->objectName() == QLatin1String(name))
                return item;
        }
        return nullptr;
    };
    QQuickItem *placeholder = child(broken, "bookCardCoverPlaceholder");
    QQuickItem *picture = child(broken, "bookCardCoverPicture");
    ASSERT_TRUE(placeholder && picture);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(placeholder->size(), broken->size());
    EXPECT_EQ(broken->size(), fine->size());
    // Two collapsed covers of zero size would also be equal, so the width is checked as well.
    EXPECT_GT(broken->width(), 0);
    // The parents are compared too, since a card could change its height although the cover inside
    // keeps its size.
    EXPECT_EQ(broken->parentItem()->height(), fine->parentItem()->height());
    EXPECT_FALSE(child(fine, "bookCardCoverPlaceholder")->isVisible());
}

TEST_F(SelectTextbookPageEndToEndTest, OnlyTheSecondTabsChipsOpenTheSheetAndInPlanModeTheThirds)
{
    const struct
    {
        const char *type;
        const char *tab;
        const char *chip;
        bool sheet;
    } cases[] = {
        {"", "tab0", "filterChip_0_1", false},
        {"", "tab1", "filterChip_1_1", true},
        {"plan", "tab1", "filterChip_1_1", false},
        {"plan", "tab2", "filterChip_2_0", true},
    };
    // Logs in without choosing a book, so open() has no stored book to wait for in any of the four
    // passes.
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.chip);
        open(kSelectWindowSizes[2].size, QString::fromLatin1(c.type));
        tapShown(QString::fromLatin1(c.tab));
        tapShown(QString::fromLatin1(c.chip));
        if (c.sheet) {
            EXPECT_TRUE(scene.waitFor(QStringLiteral("bookSheet"), 10'000));
        } else {
            // The chip's books show below the chips at once; no sheet.
            ASSERT_TRUE(scene.waitForFrame());
            EXPECT_EQ(scene.find(QStringLiteral("bookSheet")), nullptr);
        }
        // Leaves the selection page and waits until it is gone. The next pass looks for the same
        // object names and could otherwise tap an item of the old page.
        router().go(QStringLiteral("/wordbook"));
        EXPECT_TRUE(scene.waitGone(QStringLiteral("bookSheet")));
        EXPECT_TRUE(scene.waitGone(QStringLiteral("selectTextbookPage")));
    }
    // Shows that plan mode loads its catalogue from an address of its own, which the first two
    // cases would not prove.
    EXPECT_FALSE(asked("userBookPlanUnit/bookPlanStageDataList").empty());
}

TEST_F(SelectTextbookPageEndToEndTest, AFailedChoiceToastsAndLeavesTheSheetTheBookAndThePageAsTheyWere)
{
    loginWithBook(101);
    // Set after the login, because loginWithBook() posts to the same path and its choice has to
    // succeed.
    rule({{"path", "userBook/addChoice"}, {"status", 500}});
    open(kSelectWindowSizes[0].size);
    tapShown(QStringLiteral("tab1"));
    tapShown(QStringLiteral("filterChip_1_0"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sheetBookCard1"), 10'000));
    scene.tap(QStringLiteral("sheetBookCard1"));
    ASSERT_TRUE(movra::test::runUntil([&] { return hasToast(QStringLiteral("选择失败，请稍后重试")); }, 10'000));
    EXPECT_FALSE(hasToast(QStringLiteral("选择成功")));
    EXPECT_NE(scene.find(QStringLiteral("bookSheet")), nullptr);
    EXPECT_EQ(router().currentMatchedLocation(), "/wordbook/select-book");
    // The device still holds the book chosen before, so nothing was written ahead of the server's
    // answer and left there.
    EXPECT_EQ(CurrentBookStore::read()->autoId, 101);
}

// While a choice is on its way (held by the stand-in), further taps on the
// book, from the catalogue or the sheet, send nothing more.
TEST_F(SelectTextbookPageEndToEndTest, TapsWhileAChoiceIsOnItsWaySendNoSecondChoice)
{
    loginWithBook(101);
    open(kSelectWindowSizes[0].size);
    for (const bool fromSheet : {false, true}) {
        SCOPED_TRACE(fromSheet ? "sheet" : "catalogue");
        // The first pass ended on the home, so only the selection page has to be opened again; the
        // router and the window are still in place.
        if (fromSheet)
            router().open(QStringLiteral("/wordbook/select-book"));
        QString card = QStringLiteral("bookCard_0_1");
        if (fromSheet) {
            tapShown(QStringLiteral("tab1"));
            tapShown(QStringLiteral("filterChip_1_0"));
            card = QStringLiteral("sheetBookCard1");
        }
        ASSERT_TRUE(scene.waitFor(card, 10'000));
        // The login's choice is already counted. The first pass goes from 1 to 2 and the second
        // from 2 to 3.
        const std::size_t before = asked("userBook/addChoice").size();
        const auto told = [&] {
            // One copy of the list is kept, so that begin and end are sure to belong to the same
            // container.
            const QStringList shown = toasts();
            return std::count(shown.begin(), shown.end(), QStringLiteral("选择成功"));
        };
        const auto toldBefore = told();
        // Holds just one choice for half a second. A second request would not be held by this
        // rule, and it would show up in the count below.
        rule({{"path", "userBook/addChoice"}, {"delayMs", 500}, {"times", 1}});
        tapShown(card);
        // Two more taps at once, while the first choice is held.
        QPointer<QQuickItem> item = scene.find(card);
        // The clicks go directly to the window, with no wait in between, so they fall within the
        // delay. The guarded pointer turns null if the card is destroyed, which ends the loop.
        for (int tap = 0; tap < 2 && item; ++tap)
            QTest::mouseClick(&scene.window, Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/wordbook"; }, 10'000));
        // Every request that reached the stand-in has its answer by now.
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return server->arrivals() == static_cast<int>(server->calls().size()); }, 10'000));
        EXPECT_EQ(asked("userBook/addChoice").size(), before + 1);
        EXPECT_EQ(told(), toldBefore + 1);
    }
}

TEST_F(SelectTextbookPageEndToEndTest, APlanChoiceFromTheThirdTabsSheetReturnsToThePlanPage)
{
    loginWithBook(101);
    // The stack is home, plan page, selection page, so a finished choice has the plan page to
    // return to.
    open(kSelectWindowSizes[0].size, QStringLiteral("plan"), QStringLiteral("/plan"));
    tapShown(QStringLiteral("tab2"));
    tapShown(QStringLiteral("filterChip_2_0"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sheetBookCard0"), 10'000));
    // The page's own model is asked for the books of tab 2, chip 0, the same pair as in the chip's
    // name. This gives the expected id without fixing it here, and it must be read before the tap
    // closes the page.
    QObject *model = scene.find(QStringLiteral("selectTextbookPage"))->property("pageModel").value<QObject *>();
    QVariantList books;
    ASSERT_TRUE(QMetaObject::invokeMethod(model, "booksOf", Q_RETURN_ARG(QVariantList, books), Q_ARG(int, 2),
                                          Q_ARG(int, 0)));
    ASSERT_FALSE(books.empty());
    const qint64 chosen = books.front().toMap().value(QStringLiteral("autoId")).toLongLong();
    scene.tap(QStringLiteral("sheetBookCard0"));

    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/plan"; }, 10'000));
    EXPECT_TRUE(hasToast(QStringLiteral("选择成功")));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("bookSheet")));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("selectTextbookPage")));
    // The home stays below the plan page.
    EXPECT_TRUE(router().canPop());
    const auto choices = asked("userBookPlanUnit/addChoice");
    ASSERT_EQ(choices.size(), 1u);
    // The first book the model listed is the one that was posted, so the sheet's first card and
    // the model agree on the order.
    EXPECT_EQ(platform::Json::parse(choices.front())["bookId"], chosen);
    // The plan's book is not the wordbook's: only the choice made at login.
    EXPECT_EQ(asked("userBook/addChoice").size(), 1u);
    EXPECT_EQ(CurrentBookStore::read()->autoId, 101);
}

TEST_F(SelectTextbookPageEndToEndTest, APhotoSearchHandsItsCandidatesToTheResultPage)
{
    login();
    open(kSelectWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("photoSearchButton"), 10'000));
    // A tap can land before the bar takes taps on a loaded machine; a second
    // one while the tutorial opens adds no second tutorial.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("photoSearchButton"), 0,
                               [&] { return scene.find(QStringLiteral("photoTutorialStart")) != nullptr; }));
    // tapUntil may tap more than once, so the number of open dialogs is checked and not just that
    // the tutorial is there.
    EXPECT_EQ(shared::AppDialogs::openItems().size(), 1);
    shoot(QStringLiteral("select-textbook-photo-tutorial-phone"));
    // The tutorial sits in the middle of the window.
    const QQuickItem *tutorial = scene.find(QStringLiteral("photoTutorialDialog"));
    ASSERT_NE(tutorial, nullptr);
    const QPointF tutorialCentre = tutorial->mapToScene(QPointF(tutorial->width() / 2, tutorial->height() / 2));
    // In the 400 by 800 window the centre has to be at (200, 400), give or take one pixel.
    EXPECT_NEAR(tutorialCentre.x(), kSelectWindowSizes[0].size.width() / 2.0, 1.0);
    EXPECT_NEAR(tutorialCentre.y(), kSelectWindowSizes[0].size.height() / 2.0, 1.0);
    scene.tap(QStringLiteral("photoTutorialStart"));

    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == "/wordbook/take-pictures"; }, 10'000));
    // The picture's address travels percent-encoded inside the route's query. It has to be fully
    // decoded, or it would not match the key under which the candidates are held.
    const QString imgUrl = QUrlQuery(QUrl(router().currentUri()).query()).queryItemValue(
        QStringLiteral("imgUrl"), QUrl::FullyDecoded);
    EXPECT_FALSE(imgUrl.isEmpty());
    const RecognizedBooks &holder = app.read(recognizedBooksProvider.notifier());
    // Presence is asserted before the result is dereferenced. No entry for the address and an
    // entry with an empty list are two different failures.
    ASSERT_TRUE(holder.booksFor(imgUrl));
    EXPECT_FALSE(holder.booksFor(imgUrl)->empty());
    EXPECT_TRUE(holder.wasUploaded(imgUrl));
    EXPECT_EQ(asked("bookV2/searchTextBookByImg").size(), 1u);
}

TEST_F(SelectTextbookPageEndToEndTest, APhotoThatFindsNothingOrFailsOnlyToasts)
{
    // The first case is a search that succeeds with an empty list. The other two fail at different
    // steps, the search and the upload token before it, yet share one toast.
    const struct
    {
        const char *name;
        platform::Json rule;
        const char *toast;
    } cases[] = {
        {"nothing found", {{"path", "bookV2/searchTextBookByImg"}, {"data", {{"bookList", platform::Json::array()}}}},
         "暂未找到相关书籍"},
        {"search fails", {{"path", "bookV2/searchTextBookByImg"}, {"status", 500}}, "上传或识别失败，请稍后重试"},
        {"no upload token", {{"path", "ali-oss/getBookSearchFileToken"}, {"code", 500}}, "上传或识别失败，请稍后重试"},
    };
    login();
    open(kSelectWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("photoSearchButton"), 10'000));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same message, so a toast left from the case before would satisfy
        // the wait at once. The server's rules are cleared for the same reason: each case runs
        // under its own rule alone.
        core::AppToast::resetForTests();
        server->clearRules();
        rule(c.rule);
        scene.tap(QStringLiteral("photoSearchButton"));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("photoTutorialStart"), 10'000));
        scene.tap(QStringLiteral("photoTutorialStart"));
        ASSERT_TRUE(movra::test::runUntil([&] { return hasToast(QString::fromUtf8(c.toast)); }, 10'000));
        EXPECT_TRUE(scene.waitGone(QStringLiteral("photoTutorialDialog")));
        QQuickItem *overlay = scene.find(QStringLiteral("recognizingOverlay"));
        // The overlay may have been removed or only hidden; either way it no longer covers the
        // page, which the next case uses again.
        EXPECT_TRUE(overlay == nullptr || !overlay->isVisible());
        EXPECT_EQ(router().currentMatchedLocation(), "/wordbook/select-book");
        // The result page reads its candidates from this provider, so nothing may be left in it
        // after a search without a result.
        EXPECT_FALSE(app.read(recognizedBooksProvider).books);
    }
}

TEST_F(SelectTextbookPageEndToEndTest, TheSkeletonShowsWhileTheCatalogueLoads)
{
    // One minute is longer than the ten second waits here, so the catalogue does not arrive while
    // the three pictures are taken.
    rule({{"path", "book/bookStageDataList"}, {"delayMs", 60'000}});
    open(kSelectWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selectTextbookSkeleton"), 10'000));
    for (const auto &c : kSelectWindowSizes) {
        SCOPED_TRACE(c.name);
        scene.resize(c.size);
        ASSERT_TRUE(scene.waitForFrame());
        EXPECT_NE(scene.find(QStringLiteral("selectTextbookSkeleton")), nullptr);
        shoot(QStringLiteral("select-textbook-skeleton-%1").arg(QString::fromLatin1(c.name)));
    }
    // The skeleton stands over the page's own photo bar, which waits for the data.
    EXPECT_EQ(shownPhotoBars(), 1);
    QQuickItem *button = scene.find(QStringLiteral("photoSearchButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
}

// While the skeleton fades into the catalogue one photo bar is drawn, in
// every frame of the fade.
TEST_F(SelectTextbookPageEndToEndTest, OnePhotoBarShowsThroughTheSkeletonsFade)
{
    // Long enough for the page and its skeleton to come up first.
    rule({{"path", "book/bookStageDataList"}, {"delayMs", 3000}, {"times", 1}});
    open(kSelectWindowSizes[0].size);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selectTextbookSkeleton"), 10'000));
    QQuickItem *body = scene.find(QStringLiteral("asyncContent"));
    ASSERT_NE(body, nullptr);
    // The fade is run by the view in this property; its `switching` flag is true from the start of
    // the change to its end.
    auto *fade = body->property("transitionView").value<QQuickItem *>();
    ASSERT_NE(fade, nullptr);
    const auto fading = [&] { return fade->property("switching").toBool(); };
    // The wait has to outlast the three seconds for which the catalogue is held, and ten seconds
    // does.
    ASSERT_TRUE(movra::test::runUntil(fading, 10'000));
    int frames = 0;
    // The bars are counted before each new frame is drawn, so the first state of the fade is
    // checked as well.
    while (fading()) {
        EXPECT_EQ(shownPhotoBars(), 1) << "frame " << frames;
        if (frames == 2)
            shoot(QStringLiteral("select-textbook-skeleton-fade"));
        ++frames;
        scene.spinFrame();
    }
    // If the fade had ended before the loop began, no frame would have been checked and the test
    // would pass without proof.
    EXPECT_GT(frames, 0);
    EXPECT_EQ(shownPhotoBars(), 1);
    QQuickItem *button = scene.find(QStringLiteral("photoSearchButton"));
    ASSERT_NE(button, nullptr);
    // The same button is disabled while the skeleton stands, so this shows that the page takes
    // taps once the data is there.
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
} // namespace movra::features::wordbook
