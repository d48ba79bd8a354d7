// Adding words in the application's router against the in-process
// stand-in, logged in: words typed and read from a photo into a new unit of
// the empty book, the result dialog with its counts and copy button, and
// "知道了" closing the page. Screenshots at the three window sizes go to the
// build folder's screenshots/.

#include "features/wordbook/my_book/presentation/pages/add_words_page.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/word_ocr_service.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "shared/widgets/loading_overlay.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

namespace movra::features::wordbook::my_book {
namespace {

using platform::Json;

// Drives the page through a real window and router. Requests go to the server of the base fixture,
// and the checks compare three things: what the scene shows, what the page model holds, and what
// the server received.
class AddWordsEndToEndTest : public wordbook::test::WordbookWindowTest
{
protected:
    // These lambdas are handed to the base class before dir and photo are initialised. Capturing
    // this is fine as long as the members are read later, when the picker runs, and not while the
    // container is being set up.
    AddWordsEndToEndTest()
        : WordbookWindowTest({
              // The stand-in's vision bot, over plain loopback.
              wordOcrServiceProvider.overrideWith([](platform::Ref &ref) {
                  return std::make_shared<WordOcrService>(ref.watch(wordBookRepositoryProvider),
                                                          std::make_shared<platform::HttpClient>(),
                                                          shared::OutsideAddressPolicy{.allowLoopback = true},
                                                          QStringLiteral("bot-words"));
              }),
              selectTextbookPageHooksProvider.overrideWithValue(SelectTextbookPageHooks{
                  .pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                      // A copy: co_return of the member would move from it.
                      co_return std::optional<QString>(photo);
                  }}),
          })
    {
    }
    void SetUp() override
    {
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG words");
        // Closed here so that the content is on disk before the window is up and a scan can read
        // it.
        file.close();
        showSignedIn([this](QQmlEngine &engine) { registerCustomWordbookListQml(engine, app); }, wordbook::test::WindowSound::none);
        // Book ids are assigned by the server, so they are looked up. The book that does not bear
        // the seeded name is taken as the empty one. emptyBook stays 0 when there is none, which
        // the tests rule out first.
        const auto books = movra::test::await(app.read(wordBookRepositoryProvider)->selfWordBookData()).data;
        for (const auto &book : books.dataList.value_or(std::vector<UserSelfBookDtoBean>{})) {
            if (book.bookName != QStringLiteral("我的单词本"))
                emptyBook = book.bookId.value_or(0);
        }
    }
    // The guide controller is reset through a static function, so its state would carry over into
    // the next test.
    void TearDown() override { FirstUseGuideController::resetForTests(); }

    // Bodies sent to path, oldest first. Each one is parsed, so use this for requests with a JSON
    // body; an empty body would throw.
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> sent;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                sent.push_back(Json::parse(call.body));
        }
        return sent;
    }
    // Null while the page is not in the scene, which makes it usable as a wait condition for both
    // opening and closing. The qualified name is needed because this function hides the base one.
    AddWordsPage *pageModel() { return WordbookWindowTest::pageModel<AddWordsPage>(QStringLiteral("addWordsPage")); }
    bool until(const std::function<bool()> &done) { return movra::test::runUntil(done, 10'000); }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name);
    }

    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("words.jpg"));
    qint64 emptyBook = 0;
};

TEST_F(AddWordsEndToEndTest, TypedAndPhotographedWordsGoToANewUnitAndTheResultClosesThePage)
{
    ASSERT_GT(emptyBook, 0);
    // The list is placed under the page, so closing the page has a known location to return to.
    router().go(QStringLiteral("/wordbook/my-book-list"));
    router().push(QStringLiteral("/wordbook/add-words?bookId=%1").arg(emptyBook));
    ASSERT_TRUE(until([&] { return pageModel() && scene.find(QStringLiteral("addWordsField")); }));
    // The route names no unit, so the page offers to create one. The second test passes unitId and
    // expects the opposite.
    EXPECT_TRUE(pageModel()->createsUnit());
    EXPECT_EQ(scene.textOf(QStringLiteral("addWordsUnitField")), QStringLiteral("Unit 1"));
    EXPECT_EQ(scene.textOf(QStringLiteral("addWordsHint")), QStringLiteral("最多可添加200词,每行一个单词"));
    shootEverySize(QStringLiteral("add-words-create"));

    // Sets the text in one step, as if typed: one word per line, with the second one not a real
    // word.
    scene.find(QStringLiteral("addWordsField"))->setProperty("text", QStringLiteral("hello\nzzqx"));
    // The trailing line break in the prefix is the point: recognised words start on a new line
    // after the typed ones, and the typed ones stay.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addWordsScanCard"), 0, [&] {
        return pageModel()->view()[QStringLiteral("words")].toString().startsWith(QStringLiteral("hello\nzzqx\n"));
    }));
    ASSERT_TRUE(until([&] { return !shared::LoadingOverlay::instance().isVisible(); }));
    // The field has to follow the model, as the recognised words were added there and not typed
    // into the field.
    EXPECT_EQ(scene.textOf(QStringLiteral("addWordsField")), pageModel()->view()[QStringLiteral("words")].toString());

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addWordsSubmit"), 0, [&] {
        return scene.find(QStringLiteral("exportWordsResultDialog")) != nullptr;
    }));
    // The dialog shows the outcome of this request, so by now at least one has been recorded and
    // front() is valid.
    const Json sent = asked("userSelfBookV2/addSelfBookUnitAndWords").front();
    EXPECT_EQ(sent["unitName"], "Unit 1");
    EXPECT_EQ(sent["bookId"], emptyBook);
    EXPECT_TRUE(QString::fromStdString(sent["wordsName"].get<std::string>()).startsWith(QStringLiteral("hello\nzzqx\n")));
    // One of all the words sent, typed and photographed, was not accepted. That is enough for the
    // copy button to appear.
    EXPECT_EQ(scene.textOf(QStringLiteral("exportWordsFailNum")), QStringLiteral("1"));
    EXPECT_EQ(scene.findAll(QStringLiteral("exportWordsCopyButton")).size(), 1u);
    shootEverySize(QStringLiteral("add-words-result"));

    // Confirming has to do two things, close the dialog and leave the page. The location is
    // awaited here and the dialog checked after it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("exportWordsResultConfirm"), 0, [&] {
        return router().currentMatchedLocation() == QStringLiteral("/wordbook/my-book-list");
    }));
    EXPECT_EQ(scene.find(QStringLiteral("exportWordsResultDialog")), nullptr);
}

TEST_F(AddWordsEndToEndTest, ClosingThePageDuringARecognitionTakesTheOverlayAlong)
{
    ASSERT_GT(emptyBook, 0);
    router().go(QStringLiteral("/wordbook/my-book-list"));
    router().push(QStringLiteral("/wordbook/add-words?bookId=%1&unitId=3&unitName=U3").arg(emptyBook));
    ASSERT_TRUE(until([&] { return pageModel() && scene.find(QStringLiteral("addWordsField")); }));
    EXPECT_FALSE(pageModel()->createsUnit());
    EXPECT_TRUE(scene.findAll(QStringLiteral("addWordsUnitRow")).empty());

    // Holds the next token request at the server under the name "token". It is set before the tap
    // so that the recognition is sure to be stopped midway; with times 1, later requests pass.
    rule({{"path", "chat/getHuoShanOcrTempAIBotToken"}, {"hold", "token"}, {"times", 1}});
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addWordsScanCard"), 0,
                               [&] { return shared::LoadingOverlay::instance().isVisible(); }));
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("正在识别中..."));
    EXPECT_EQ(scene.textOf(QStringLiteral("addWordsScanText")), QStringLiteral("正在识别中..."));
    // The page is closed while its request is still held. The waits below therefore prove that
    // closing the page removes the overlay, since no reply has arrived that could have ended the
    // recognition.
    router().pop();
    ASSERT_TRUE(until([&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook/my-book-list"); }));
    ASSERT_TRUE(until([&] { return pageModel() == nullptr; }));
    ASSERT_TRUE(until([&] { return !shared::LoadingOverlay::instance().isVisible(); }));
    // Now the late reply arrives with the page gone. It must neither bring the overlay back nor
    // touch the destroyed model.
    server->release("token");
    movra::test::processPending();
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(pageModel(), nullptr);
}

} // namespace
} // namespace movra::features::wordbook::my_book
