// The textbook history and the recognition result in the application's
// router against the in-process stand-in, logged in, at the three window
// sizes: the history pages through 10, 10 and 4 books with a repeated one,
// the first card asks nothing; the recognition page, reached with
// candidates handed over, pages through them and makes one current. The
// skeletons are shot while a delayed answer is on its way. Screenshots go to the
// build folder's screenshots/ when the platform can draw.

#include "features/wordbook/select_history_textbook/select_history_textbook_qml.h"
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_qml.h"

#include "features/wordbook/select_textbook/recognized_books.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>

namespace movra::features::wordbook {
namespace {

constexpr const char *kTextbookPhone = "13800000001";
// The same address goes into the holder and into the page's route. Handed-over candidates belong
// to one photo, so the two must agree for the page to show them.
const QString kPhoto = QStringLiteral("https://oss.example/search/cover.jpg");

struct TextbookWindowSize
{
    // Becomes the ending of the screenshot's file name.
    const char *name;
    QSize size;
};

// The first entry is also the size the tests run in: SetUp starts with it and shootEverySize
// returns to it.
const TextbookWindowSize kTextbookWindowSizes[] = {
    {"phone", {400, 800}},
    {"tablet-portrait", {800, 1280}},
    {"tablet-landscape", {1280, 720}},
};

class TextbookPagesEndToEndTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        // The QML types have to be registered before showRouter builds pages that use them.
        account::registerSwitcherQml(scene.engine, app);
        registerWordbookHomeQml(scene.engine, app);
        select_history_textbook::registerSelectHistoryTextbookQml(scene.engine, app);
        textbook_recognition_result::registerTextbookRecognitionResultQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Each guide kind gets a store whose callbacks just return true, so no flag is read from
        // or written to the device.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        // Logging in comes before the router is shown, so the first page already finds a session
        // and a chosen book.
        login();
        scene.resize(kTextbookWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        // Home is the common starting point, and also the place a successful choice returns to.
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        movra::test::StandInTest::TearDown();
        // The guide's test store is static and would otherwise carry over into later tests of the
        // same process.
        FirstUseGuideController::resetForTests();
    }
    // Each step is awaited because the next one needs it: the code request, the login that returns
    // the token, the local session, and then a choice that needs the session.
    void login()
    {
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kTextbookPhone)));
        const auto reply = movra::test::await(
                               accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kTextbookPhone)}))
                               .data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName},
                                                    reply.domainId, reply.token.value_or(QString())));
        // Makes 101 the current book, which puts it on the first history card. It also leaves one
        // addChoice request in the log, so tests count from one and not from zero.
        movra::test::await(app.read(wordBookRepositoryProvider)->userBookAddChoice(101));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Keeps the order of the log, so back() is the latest request for that path.
    std::vector<std::string> bodiesOf(const std::string &path) const
    {
        std::vector<std::string> bodies;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                bodies.push_back(call.body);
        }
        return bodies;
    }
    // Returns -1 while no such list exists, so a missing list is not taken for an empty one, which
    // gives 0.
    int countOf(const QString &listName) const
    {
        QQuickItem *list = scene.find(listName);
        return list ? list->property("count").toInt() : -1;
    }
    // Polls, since the text changes only after a reply has come in and the bindings have run.
    bool showsText(const QString &name, const QString &text, int timeoutMs = 10'000)
    {
        return movra::test::runUntil([&] { return scene.textOf(name) == text; }, timeoutMs);
    }
    // Every size, from the phone back to the phone.
    void shootEverySize(const QString &name)
    {
        // The frame after each resize lets the layout settle before the shot. A name such as
        // "textbook-history" becomes "textbook-history-phone" and so on.
        for (const auto &c : kTextbookWindowSizes) {
            scene.resize(c.size);
            scene.waitForFrame();
            scene.screenshot(QStringLiteral(MOVRA_TEXTBOOK_SCREENSHOT_DIR),
                             QStringLiteral("%1-%2").arg(name, QString::fromLatin1(c.name)));
        }
        // Later taps and scrolls in the same test count on the phone layout.
        scene.resize(kTextbookWindowSizes[0].size);
    }
    // Scrolls the list to its end (from its start, so that the end is reached anew).
    void scrollToEnd(const QString &listName)
    {
        if (QQuickItem *list = scene.find(listName)) {
            QMetaObject::invokeMethod(list, "positionViewAtBeginning");
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
        }
    }
    // Scrolls to the end until the list holds `count` rows.
    bool loadsUpTo(const QString &listName, int count)
    {
        // Each poll that misses the count scrolls again, and that is what makes the list ask for
        // its next page. The comparison is exact, so a count that jumps past the target runs into
        // the timeout; go up one page at a time.
        return movra::test::runUntil(
            [&] {
                if (countOf(listName) == count)
                    return true;
                scrollToEnd(listName);
                return false;
            },
            10'000);
    }
    void pushRecognition()
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("imgUrl"), kPhoto);
        router().open(QStringLiteral("/wordbook/take-pictures?") + query.toString(QUrl::FullyEncoded));
    }
    // Books 101, 201 (whose first unit has exactly fifteen words) and 103, as the history lists them.
    std::vector<TextbookEnglishBean> candidates()
    {
        auto repository = app.read(wordBookRepositoryProvider);
        std::vector<TextbookEnglishBean> listed = movra::test::await(repository->loadUserHistoryBook(1)).data;
        const auto second = movra::test::await(repository->loadUserHistoryBook(2)).data;
        listed.insert(listed.end(), second.begin(), second.end());
        std::vector<TextbookEnglishBean> books;
        for (const qint64 id : {101, 201, 103}) {
            // Ids are compared through autoId, and the first match wins if a book is listed twice.
            const auto it = std::find_if(listed.begin(), listed.end(), [id](const auto &b) { return b.autoId == id; });
            if (it != listed.end())
                books.push_back(*it);
        }
        return books;
    }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    // Declared after the container so that it is destroyed first, while the providers its QML
    // objects use still exist.
    movra::test::QuickScene scene;
};

TEST_F(TextbookPagesEndToEndTest, TheHistoryPagesThroughEveryBookAndTheFirstCardAsksNothing)
{
    // The skeleton first, while a slow first page is on its way.
    rule({{"path", "bookV2/loadUserHistoryBook"}, {"delayMs", 3'000}, {"times", 1}});
    // The rule above must be set before the page opens, since opening it sends the first request.
    // It applies once, so later pages come without the delay, and its 3 seconds leave time to see
    // the skeleton within the 10 second wait.
    router().open(QStringLiteral("/wordbook/select-history-textbook"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("historyBookSkeleton"), 10'000));
    shootEverySize(QStringLiteral("textbook-history-skeleton"));

    ASSERT_TRUE(scene.waitFor(QStringLiteral("historyBookCard"), 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return countOf(QStringLiteral("historyBookListView")) == 10; }, 10'000));
    EXPECT_NE(scene.find(QStringLiteral("historyBookLearningBadge")), nullptr);
    shootEverySize(QStringLiteral("textbook-history"));

    // The two steps follow the page borders: 10 and 10 make 20, and the last 4 make 24.
    ASSERT_TRUE(loadsUpTo(QStringLiteral("historyBookListView"), 20));
    ASSERT_TRUE(loadsUpTo(QStringLiteral("historyBookListView"), 24));
    // One more scroll at the very end gives the list a chance to ask for a fourth page, which the
    // count below would reveal.
    scrollToEnd(QStringLiteral("historyBookListView"));
    shootEverySize(QStringLiteral("textbook-history-end"));
    EXPECT_EQ(bodiesOf("bookV2/loadUserHistoryBook").size(), 3u);
    // Progress is asked for once per page, so its count has to match the page count.
    EXPECT_EQ(bodiesOf("bookV2/loadUserHistoryBookProgress").size(), 3u);

    // The first card is the book being studied: a tap sends nothing.
    QQuickItem *list = scene.find(QStringLiteral("historyBookListView"));
    ASSERT_NE(list, nullptr);
    // After scrolling to the end the first card may not exist as an item or may lie outside the
    // window, so the list goes back and gets a frame before the tap.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    scene.waitForFrame();
    scene.tap(QStringLiteral("historyBookCardTap"));
    scene.waitForFrame();
    EXPECT_TRUE(bodiesOf("userBook/addChoice").size() == 1u); // the login's choice only
    // A choice would have led to the home page, so staying here is the second sign that the tap
    // did nothing.
    EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/wordbook/select-history-textbook"));
}

TEST_F(TextbookPagesEndToEndTest, TheRecognitionPagePagesThroughHandedOverBooksAndChoosesOne)
{
    const std::vector<TextbookEnglishBean> books = candidates();
    ASSERT_EQ(books.size(), 3u);
    // Has to come before the page opens, because the page looks for its candidates while it loads.
    app.read(recognizedBooksProvider.notifier()).set(books, kPhoto);

    // The skeleton, while a slow unit list is on its way.
    rule({{"path", "bookV2/getBookCourseList"}, {"delayMs", 3'000}, {"times", 1}});
    // Opened after the rule is set, so the first unit list is the slow one; the lists of the other
    // books arrive at normal speed.
    pushRecognition();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("textbookRecognitionResultSkeleton"), 10'000));
    shootEverySize(QStringLiteral("textbook-recognition-skeleton"));

    ASSERT_TRUE(scene.waitFor(QStringLiteral("textbookRecognitionHeader"), 10'000));
    // The label counts from one, so index 0 of three books reads "1 / 3".
    EXPECT_TRUE(showsText(QStringLiteral("recognitionPagination"), QStringLiteral("1 / 3")));
    ASSERT_TRUE(movra::test::runUntil([&] { return countOf(QStringLiteral("wordListListView")) == 15; }, 10'000));
    // With candidates handed over, the photo must not be searched again.
    EXPECT_EQ(bodiesOf("bookV2/searchTextBookByImg").size(), 0u);
    shootEverySize(QStringLiteral("textbook-recognition"));

    // At the first book the arrow gives a message and doesn't wrap round to the last one.
    scene.tap(QStringLiteral("recognitionPreviousArrow"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已是第一本书")));

    // The second candidate's first unit has exactly fifteen words.
    scene.tap(QStringLiteral("recognitionNextBook"));
    ASSERT_TRUE(showsText(QStringLiteral("recognitionPagination"), QStringLiteral("2 / 3")));
    ASSERT_TRUE(movra::test::runUntil([&] { return countOf(QStringLiteral("wordListListView")) == 15; }, 10'000));
    // Fifteen rows alone prove little here, since the first book showed fifteen as well. The
    // latest word request names the course, which shows that the rows belong to the second book's
    // unit.
    const auto wordPages = bodiesOf("bookV2/getBookCourseWordsListByPage");
    ASSERT_FALSE(wordPages.empty());
    EXPECT_NE(wordPages.back().find("\"courseId\":2011"), std::string::npos) << wordPages.back();
    scrollToEnd(QStringLiteral("wordListListView"));
    scene.waitForFrame();
    // The unit ends exactly at the page border, and the total tells the page so; reaching the end
    // must not send a request for an empty page.
    EXPECT_EQ(bodiesOf("bookV2/getBookCourseWordsListByPage").size(), wordPages.size());
    shootEverySize(QStringLiteral("textbook-recognition-second"));

    scene.tap(QStringLiteral("recognitionNextArrow"));
    ASSERT_TRUE(showsText(QStringLiteral("recognitionPagination"), QStringLiteral("3 / 3")));
    // Waits until the third book has loaded, since the buttons tapped next belong to the loaded
    // page.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("recognitionChoose"), 10'000));
    scene.tap(QStringLiteral("recognitionNextBook"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已是最后一本书")));
    // Goes back to book 201, so the choice differs both from the login's 101 and from the last
    // candidate.
    scene.tap(QStringLiteral("recognitionPreviousArrow"));
    ASSERT_TRUE(showsText(QStringLiteral("recognitionPagination"), QStringLiteral("2 / 3")));

    scene.tap(QStringLiteral("recognitionChoose"));
    // The page leaves for home by itself once the choice has succeeded.
    ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/wordbook"; }, 10'000));
    EXPECT_TRUE(toasts().contains(QStringLiteral("选择成功")));
    const auto choices = bodiesOf("userBook/addChoice");
    // One from the login and one from this tap.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_NE(choices.back().find("201"), std::string::npos) << choices.back();
    const auto current = movra::test::await(app.read(wordBookRepositoryProvider)->getBookStageDataList())
                             .data.textbookEnglish;
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->autoId, 201);
    // A successful choice empties the holder, so old candidates don't turn up on a later visit.
    EXPECT_FALSE(app.read(recognizedBooksProvider).books.has_value());
}


// A second tap while the choice is on its way (held by the stand-in), and
// one more on the page as it leaves for the home, send nothing more: the
// history card and "就是这本，去学习" each send one choice.
TEST_F(TextbookPagesEndToEndTest, RepeatedTapsOnAChoiceSendItOnce)
{
    // An empty route means the recognition page, which needs candidates first. The position picks
    // among items of the same name: history card 0 is the book being studied and sends nothing, so
    // card 1 is tapped.
    const struct
    {
        const char *name;
        QString route;
        QString target;
        std::size_t position;
    } cases[] = {
        {"history card", QStringLiteral("/wordbook/select-history-textbook"), QStringLiteral("historyBookCardTap"), 1},
        {"recognition choice", QString(), QStringLiteral("recognitionChoose"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at home gives each case a fresh page and makes the later wait for "/wordbook"
        // meaningful once the page has been opened.
        router().go(QStringLiteral("/wordbook"));
        if (c.route.isEmpty()) {
            // Set again for this case, because a successful choice clears the holder.
            app.read(recognizedBooksProvider.notifier()).set(candidates(), kPhoto);
            pushRecognition();
        } else {
            router().open(c.route);
        }
        // More than position items are needed, or the index below would be out of range.
        ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(c.target).size() > c.position; }, 10'000));
        scene.waitForFrame();
        // Taken after the page is ready, so the login's choice and those of earlier cases are
        // already in it.
        const std::size_t before = bodiesOf("userBook/addChoice").size();
        // Half a second keeps the first choice pending while the second tap arrives.
        rule({{"path", "userBook/addChoice"}, {"delayMs", 500}, {"times", 1}});
        // The page is destroyed once it has left, and the guarded pointer then turns null, so a
        // late tap does nothing instead of touching a deleted item.
        QPointer<QQuickItem> target = scene.findAll(c.target)[c.position];
        const auto tapTarget = [&] {
            if (!target)
                return;
            // The centre is worked out anew for each tap because the item can move during the page
            // change. The click goes to the window, so it takes the same way as a user's.
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(&scene.window, Qt::LeftButton, {}, centre.toPoint());
        };
        // Both taps are sent before anything waits for the reply, so the second one meets a choice
        // still on its way.
        tapTarget();
        tapTarget();
        ASSERT_TRUE(movra::test::runUntil([&] { return router().currentMatchedLocation() == "/wordbook"; }, 10'000));
        tapTarget();
        // Waits for the old page to be gone or hidden, so that the third tap has had its effect
        // before requests are counted.
        EXPECT_TRUE(movra::test::runUntil([&] { return !target || !target->isVisible(); }, 10'000));
        // Every request that reached the stand-in has its answer: a second
        // choice, sent with the second tap, would be in the log by now.
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return server->arrivals() == static_cast<int>(server->calls().size()); }, 10'000));
        EXPECT_EQ(bodiesOf("userBook/addChoice").size(), before + 1);
    }
}

} // namespace
} // namespace movra::features::wordbook
