// The sentence pages in the application's router against the in-process
// stand-in, logged in: a new photo textbook's sentences typed and read from
// a photo, then in the photo library; the locks of the editor's record; the
// editor's tabs, the edit dialog, a move, the swipe that springs back, a
// delete cancelled and confirmed, the error and empty views and "添加内容"
// with its return. Screenshots at the three window sizes go to the build
// folder's screenshots/.

#include "features/wordbook/my_book/presentation/pages/add_sentence_page.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"
#include "features/wordbook/my_book/presentation/pages/sentence_content_editor_page.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/learn_sentences/sentence_ocr_service.h"
#include "features/wordbook/photo_reading_library/photo_reading_library_qml.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/loading_overlay.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace movra::features::wordbook::my_book {
namespace {

using platform::Json;

// The stand-in's sample book 9001: its first unit 90011 with pages p1 to p3.
constexpr const char *kEditorLocation =
    "/wordbook/lecture-editorial?unitId=90011&bookId=9001&bookName=Unit%201%20Hello&title=%E6%88%91%E7%9A%84%E8%8B%B1%E8%AF%AD%E8%AF%BE%E6%9C%AC";

class SentencePagesEndToEndTest : public wordbook::test::WordbookWindowTest
{
protected:
    SentencePagesEndToEndTest()
        : WordbookWindowTest({
              // The stand-in's vision bot, over plain loopback.
              sentenceOcrServiceProvider.overrideWith([](platform::Ref &ref) {
                  return std::make_shared<SentenceOcrService>(ref.watch(wordBookRepositoryProvider),
                                                              std::make_shared<platform::HttpClient>(),
                                                              shared::OutsideAddressPolicy{.allowLoopback = true},
                                                              QStringLiteral("bot-sentences"));
              }),
              selectTextbookPageHooksProvider.overrideWithValue(SelectTextbookPageHooks{
                  .pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                      // The path is read when the picker runs, not here: this lambda is handed to
                      // the base class before the member photo has been initialised.
                      co_return std::optional<QString>(photo);
                  }}),
          })
    {
    }
    void SetUp() override
    {
        core::AppToast::resetForTests();
        // Written before the window is shown, so the path returned by the picker names an existing
        // file from the first tap on.
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG page");
        file.close();
        showSignedIn(
            [this](QQmlEngine &engine) {
                registerCustomWordbookListQml(engine, app);
                photo_reading_library::registerPhotoReadingLibraryQml(engine, app);
            },
            wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        FirstUseGuideController::resetForTests();
        core::AppToast::resetForTests();
    }

    // Bodies come in the order received. With the account key removed, a test can compare a whole
    // body as text, so a missing or an extra key fails as well as a wrong value.
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> sent;
        for (const auto &call : server->calls()) {
            if (call.path == path) {
                // Without the account the client adds to every body.
                Json body = Json::parse(call.body);
                body.erase("domainId");
                sent.push_back(std::move(body));
            }
        }
        return sent;
    }
    // Several messages may be waiting at once, so the tests ask whether a text is among them and
    // not whether it is the last.
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }
    AddSentencePage *addPage() { return pageModel<AddSentencePage>(QStringLiteral("addSentencePage")); }
    SentenceContentEditorPage *editor()
    {
        return pageModel<SentenceContentEditorPage>(QStringLiteral("sentenceContentEditorPage"));
    }
    // Gives an empty list while there is no editor, so a wait on its size can start before the
    // page is open. The waits on one row use value(), which returns an empty string beyond the end
    // instead of failing while the list is being replaced.
    QStringList shownEnglish()
    {
        QStringList texts;
        if (SentenceContentEditorPage *page = editor()) {
            for (const SentenceRow &row : page->sentenceRows()->rows())
                texts << row.nameEn;
        }
        return texts;
    }
    bool until(const std::function<bool()> &done) { return movra::test::runUntil(done, 10'000); }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }
    // Drags the named item sideways by `distance` and lets go.
    void dragSideways(const QString &name, qreal distance)
    {
        // Starts at 60 percent of the item's width and half its height, in window coordinates,
        // since the mouse events go to the window and not to the item.
        QQuickItem *item = scene.find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPoint start = item->mapToScene(QPointF(item->width() * 0.6, item->height() / 2)).toPoint();
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
        // Moves in ten steps so that the row sees a drag and not one jump: a distance of -300
        // gives offsets of -30, -60 and so on to -300. The release comes at the full distance.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&scene.window, start + QPoint(int(distance * step / 10), 0));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, start + QPoint(int(distance), 0));
        movra::test::processPending();
    }
    QQuickItem *openDialog() { return scene.find(QStringLiteral("confirmPopupDialog")); }

    // Must stay declared before photo, whose initialiser asks it for the path. The directory and
    // the photo in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("page.jpg"));
};

TEST_F(SentencePagesEndToEndTest, ANewPhotoTextbookTakesTypedAndRecognisedSentences)
{
    // The list is opened first and the add page pushed on top, so that a successful submit has a
    // page to return to.
    router().go(QStringLiteral("/wordbook/learn-sentences"));
    router().push(QStringLiteral("/wordbook/add-sentence"));
    ASSERT_TRUE(until([&] { return addPage() && scene.find(QStringLiteral("addSentenceField")); }));
    // The default name has a wait of its own because the field can be in the scene before the
    // title is filled in.
    ASSERT_TRUE(until([&] { return addPage()->title() == QStringLiteral("我的课本1"); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentenceUnitField")), QStringLiteral("Unit 1"));
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentencePageField")), QStringLiteral("p1"));
    // Nothing has named the unit or the page yet, so both fields can be edited, unlike in the next
    // test.
    EXPECT_TRUE(scene.find(QStringLiteral("addSentenceUnitField"))->isEnabled());
    EXPECT_TRUE(scene.find(QStringLiteral("addSentencePageField"))->isEnabled());
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentenceHint")), AddSentencePage::placeholder());
    shootEverySize(QStringLiteral("add-sentence-new"));

    scene.find(QStringLiteral("addSentenceField"))->setProperty("text", QStringLiteral("Good morning.\n"));
    // Setting the field's text must reach the page model too, because the recognised text is
    // joined to what the model holds.
    EXPECT_EQ(addPage()->sentence(), QStringLiteral("Good morning.\n"));
    // The overlay while the photo is read (the token held).
    rule({{"path", "chat/getHuoShanOcrTempAIBotToken"}, {"hold", "token"}, {"times", 1}});
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addSentenceUpload"), 0,
                               [&] { return shared::LoadingOverlay::instance().isVisible(); }));
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("正在识别中..."));
    shootEverySize(QStringLiteral("add-sentence-recognising"));
    // Until this call the token request stays unanswered, so the overlay cannot vanish between the
    // check of its text and the last screenshot.
    server->release("token");
    ASSERT_TRUE(until([&] { return !shared::LoadingOverlay::instance().isVisible(); }));
    // The typed text already ends in a line break, and the recognised sentences follow it
    // directly: "Good morning.\n" becomes three lines with no blank one between the first and the
    // second.
    const QString sentences = QStringLiteral("Good morning.\nI like apples.\nThis is my book.");
    ASSERT_TRUE(until([&] { return addPage()->sentence() == sentences; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentenceField")), sentences);

    // The page closes itself after a successful submit, so the wait is for the location
    // underneath.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addSentenceSubmit"), 0, [&] {
        return router().currentMatchedLocation() == QStringLiteral("/wordbook/learn-sentences");
    }));
    const auto sent = asked("userSelfTextBook/addBookUnitPageData");
    // One submit must send one request, even though the field was filled from two sources.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().dump(),
              Json({{"bookId", ""}, {"bookName", "我的课本1"}, {"pageName", "p1"},
                    {"sentenceName", sentences.toStdString()}, {"unitName", "Unit 1"}})
                  .dump());
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    // Reads the library back from the server, which shows that the book was created there and not
    // merely asked for.
    const auto library = movra::test::await(app.read(wordBookRepositoryProvider)->selectHomeBookList()).data;
    // A missing list is turned into an empty one, so the next line fails as an assertion instead
    // of the test reading an absent value.
    const auto books = library.userSelfTextBookList.value_or(decltype(library.userSelfTextBookList)::value_type{});
    ASSERT_FALSE(books.empty());
    EXPECT_EQ(books.front().bookName, QStringLiteral("我的课本1"));
}

TEST_F(SentencePagesEndToEndTest, TheEditorsRecordLocksBothNamesAndARefusalKeepsTheForm)
{
    // Here the add page gets a full record in its location, as it does when opened from the
    // editor. The names are then fixed, and what remains to test is the sentence field and the two
    // ways a submit can fail to go through.
    router().go(QStringLiteral("/wordbook/learn-sentences"));
    router::AddSentenceParams params;
    params.bookData = {QStringLiteral("9001"), QStringLiteral("我的英语课本"), QStringLiteral("Unit 1 Hello"),
                       QStringLiteral("p2"), QStringLiteral("1"), QString()};
    // The record is written into the location and read back by the route, so the test covers both
    // directions of that conversion.
    router().push(params.toLocation(router::AddSentenceParams::path()));
    ASSERT_TRUE(until([&] { return addPage() && scene.find(QStringLiteral("addSentenceField")); }));
    EXPECT_EQ(addPage()->title(), QStringLiteral("我的英语课本"));
    // The unit and the page come from an existing record; editing them here would send the
    // sentences to another place than the one they were opened for.
    EXPECT_FALSE(scene.find(QStringLiteral("addSentenceUnitField"))->isEnabled());
    EXPECT_FALSE(scene.find(QStringLiteral("addSentencePageField"))->isEnabled());
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentencePageField")), QStringLiteral("p2"));
    shootEverySize(QStringLiteral("add-sentence-locked"));

    // The sentence field is still empty, so the tap leads to the prompt to enter sentences.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addSentenceSubmit"), 0,
                               [&] { return toasts().contains(QStringLiteral("请导入句子")); }));
    // The sentence field holds at most 20000 characters.
    scene.find(QStringLiteral("addSentenceField"))->setProperty("text", QString(20005, QLatin1Char('a')));
    // Of 20005 characters the last five are dropped. The field and the model are checked
    // separately, since the model is what gets submitted and must not keep the longer text.
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentenceField")).size(), 20000);
    EXPECT_EQ(addPage()->sentence().size(), 20000);
    rule({{"path", "userSelfTextBook/addBookUnitPageData"}, {"code", 500}, {"times", 1}});
    // Replaces the long text; the rule above then fails the one submit that follows.
    scene.find(QStringLiteral("addSentenceField"))->setProperty("text", QStringLiteral("Sit down, please."));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addSentenceSubmit"), 0,
                               [&] { return toasts().contains(QStringLiteral("添加失败")); }));
    // After a refusal the page stays open with its text and without the overlay, so the user can
    // submit again without retyping.
    EXPECT_NE(addPage(), nullptr);
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentenceField")), QStringLiteral("Sit down, please."));
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
}

// Follows one page of five sentences through an edit, a move and a delete, then repeats the delete
// on a tab whose keys have gaps. The steps build on one another: the edited text is used to
// recognise the move, and the delete works on the list left by both.
TEST_F(SentencePagesEndToEndTest, TheEditorEditsMovesAndDeletesOnThePagesTabs)
{
    router().go(QStringLiteral("/wordbook/learn-sentences"));
    router().push(QString::fromUtf8(kEditorLocation));
    ASSERT_TRUE(until([&] { return editor() && shownEnglish().size() == 5; }));
    EXPECT_EQ(editor()->view().value(QStringLiteral("tabs")).toStringList(), (QStringList{"p1", "p2", "p3"}));
    // The model can hold five rows before the scene has built them; the last row is awaited so the
    // screenshots show the full list.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sentence-4")));
    shootEverySize(QStringLiteral("sentence-editor"));

    // The edit dialog: both texts as typed.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sentenceTexts_1"), 0,
                               [&] { return scene.find(QStringLiteral("sentenceEditDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("sentenceEditSentence")), QStringLiteral("Nice to meet you."));
    shootEverySize(QStringLiteral("sentence-editor-edit"));
    // The spaces at both ends are deliberate: they must come back unchanged in the row and in the
    // request, which shows that the text is not trimmed.
    scene.find(QStringLiteral("sentenceEditSentence"))->setProperty("text", QStringLiteral(" Nice to see you. "));
    scene.find(QStringLiteral("sentenceEditTranslation"))->setProperty("text", QStringLiteral("很高兴看到你。"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sentenceEditDone"), 0,
                               [&] { return shownEnglish().value(1) == QStringLiteral(" Nice to see you. "); }));
    // Compared as text, so the keys stand in alphabetical order, as the dumped body gives them.
    EXPECT_EQ(asked("userSelfTextBook/updateSelfTextBookPageSentence").back().dump(),
              R"({"nameCn":"很高兴看到你。","nameEn":" Nice to see you. ","pageId":900111,"showOrder":1})");
    EXPECT_TRUE(toasts().contains(QStringLiteral("修改成功")));

    // The first sentence down.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sentenceMoveDown_0"), 0,
                               [&] { return shownEnglish().value(0) == QStringLiteral(" Nice to see you. "); }));
    // The move swaps neighbours: the edited sentence goes from place 1 to 0, and the former first
    // one from 0 to 1.
    EXPECT_EQ(shownEnglish().value(1), QStringLiteral("Hello, I'm Lily."));

    // A short swipe springs back and asks nothing; a long one asks first.
    dragSideways(QStringLiteral("sentence-4"), -40);
    EXPECT_EQ(openDialog(), nullptr);
    // Waits for the first gesture to end before the next one begins, so the long drag starts from
    // a row at rest.
    ASSERT_TRUE(until([&] { return scene.find(QStringLiteral("sentence-4"))->property("dragging") == false; }));
    dragSideways(QStringLiteral("sentence-4"), -300);
    ASSERT_TRUE(until([&] { return openDialog() != nullptr; }));
    // The row has already slid back while the dialog is open, so a cancel has nothing left to undo
    // on the screen.
    EXPECT_EQ(scene.find(QStringLiteral("sentence-4"))->property("slider").value<QQuickItem *>()->x(), 0);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupCancel"), 0, [&] { return openDialog() == nullptr; }));
    EXPECT_EQ(shownEnglish().size(), 5);
    // Dragged again because the cancelled dialog closed without deleting; this time the same row
    // is confirmed and five sentences become four.
    dragSideways(QStringLiteral("sentence-4"), -300);
    ASSERT_TRUE(until([&] { return openDialog() != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0, [&] { return shownEnglish().size() == 4; }));
    EXPECT_FALSE(shownEnglish().contains(QStringLiteral("Goodbye!")));
    EXPECT_EQ(asked("userSelfTextBook/deleteSentenceByIdOrder").back()["showOrder"], 4);

    // The second tab, keyed 3, 7, 11: a delete sends the key, not the place.
    editor()->switchPage(1);
    ASSERT_TRUE(until([&] { return shownEnglish().size() == 3; }));
    // The rows on this tab are named by key and not by place, so "sentence-11" is the third row.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sentence-11")));
    dragSideways(QStringLiteral("sentence-7"), -300);
    ASSERT_TRUE(until([&] { return openDialog() != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0, [&] { return shownEnglish().size() == 2; }));
    // The dragged row stands at place 1 but has key 7. Sending the place would address a different
    // sentence or none.
    EXPECT_EQ(asked("userSelfTextBook/deleteSentenceByIdOrder").back()["showOrder"], 7);
    // Deleting must not send the user back to the first tab.
    EXPECT_EQ(editor()->view().value(QStringLiteral("currentPageIndex")), 1);
}

// Starts with a tab that has no sentences and fills it through the add page, then makes a tab
// switch and a first load fail. The two failures have separate views and separate retries:
// retryPage() loads the tab again, retry() the whole editor.
TEST_F(SentencePagesEndToEndTest, AddingContentReturnsToAReloadedPageAndFailuresShowTheirViews)
{
    router().go(QStringLiteral("/wordbook/learn-sentences"));
    router().push(QString::fromUtf8(kEditorLocation));
    ASSERT_TRUE(until([&] { return editor() && shownEnglish().size() == 5; }));
    // The empty third page, then "添加内容" with its name locked.
    editor()->switchPage(2);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sentenceContentEmpty")));
    EXPECT_EQ(scene.textOf(QStringLiteral("sentenceContentEmpty")), QStringLiteral("暂无内容，点击下方按钮添加"));
    shootEverySize(QStringLiteral("sentence-editor-empty"));
    // The add page gets its page name from the tab in view, the third one, and so shows p3 with
    // the field locked.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sentenceEditorAdd"), 0,
                               [&] { return addPage() && scene.find(QStringLiteral("addSentenceField")); }));
    EXPECT_EQ(scene.textOf(QStringLiteral("addSentencePageField")), QStringLiteral("p3"));
    EXPECT_FALSE(scene.find(QStringLiteral("addSentencePageField"))->isEnabled());
    EXPECT_EQ(addPage()->title(), QStringLiteral("我的英语课本"));
    scene.find(QStringLiteral("addSentenceField"))->setProperty("text", QStringLiteral("New one.\nNew two."));
    // The wait needs the editor back on top and two rows in it. The tab was empty before, so the
    // rows can come just from a reload, and the line break in the text has made two sentences.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addSentenceSubmit"), 0, [&] { return editor() && shownEnglish().size() == 2; }));
    EXPECT_EQ(shownEnglish(), (QStringList{"New one.", "New two."}));
    // The reload keeps the third tab selected; index 2 is the tab the content was added to.
    EXPECT_EQ(editor()->view().value(QStringLiteral("currentPageIndex")), 2);

    // A failed switch: the error view with its retry in the sentence area.
    rule({{"path", "selfTextBook/getBookPageSentenceList"}, {"code", 500}, {"times", 1}});
    editor()->switchPage(1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sentenceEditorPageError")));
    // The error view replaces the sentence list, so no rows of the previous tab are left under the
    // new tab's name.
    EXPECT_EQ(scene.find(QStringLiteral("sentenceContentList")), nullptr);
    shootEverySize(QStringLiteral("sentence-editor-page-error"));
    // The rule was good for one request, so this second attempt is answered normally and brings
    // the tab's three sentences.
    editor()->retryPage();
    ASSERT_TRUE(until([&] { return shownEnglish().size() == 3; }));
    EXPECT_EQ(scene.find(QStringLiteral("sentenceEditorPageError")), nullptr);

    // A failed first load: the page's error view, and its retry (another
    // record: the popped page may still hold its controller).
    router().pop();
    // Set after the pop and before the push, so that the failure meets the first load of the newly
    // opened editor.
    rule({{"path", "selfTextBook/getBookUnitPageList"}, {"code", 500}, {"times", 1}});
    router().push(QStringLiteral("/wordbook/lecture-editorial?unitId=90011&bookId=9001&bookName=U1"));
    // Here the whole body is the error view, not just the sentence area, because without the list
    // of pages there are no tabs to show.
    ASSERT_TRUE(until([&] { return editor() && editor()->body() == QStringLiteral("error"); }));
    shootEverySize(QStringLiteral("sentence-editor-error"));
    editor()->retry();
    ASSERT_TRUE(until([&] { return shownEnglish().size() == 5; }));
}

TEST_F(SentencePagesEndToEndTest, ABadRecordShowsTheInvalidRoutePage)
{
    router().go(QStringLiteral("/wordbook/learn-sentences"));
    // The book id is valid and the unit id is zero, so the refusal is due to the unit alone.
    router().push(QStringLiteral("/wordbook/lecture-editorial?unitId=0&bookId=9001"));
    movra::test::processPending();
    // Both halves are needed: the message must be there, and no editor may have been created for
    // the bad record.
    ASSERT_TRUE(until([&] { return editor() == nullptr && scene.find(QStringLiteral("invalidRouteMessage")); }));
}

} // namespace
} // namespace movra::features::wordbook::my_book
