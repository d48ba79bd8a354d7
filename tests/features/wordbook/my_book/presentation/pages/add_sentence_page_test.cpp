// The adding-sentences page object and its controller on held requests: the
// fields and locks of each record, the suggested name, the checks before
// sending, the five strings sent, a reply without data, and recognised text
// appended or refused with its message.

#include "features/wordbook/my_book/presentation/pages/add_sentence_page.h"
#include "features/wordbook/my_book/presentation/providers/add_sentence_controller.h"

#include "tests/features/wordbook/my_book/held_textbook_api.h"

#include "features/wordbook/learn_sentences/sentence_ocr_service.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "shared/widgets/loading_overlay.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::my_book {
namespace add_sentence_test {

using platform::Json;
// Paths are compared whole with the recorded request's path, so they carry no leading slash and no
// base URL.
const QString kNewName = QStringLiteral("userSelfTextBook/getNewName");
const QString kAdd = QStringLiteral("userSelfTextBook/addBookUnitPageData");
const QString kOcrToken = QStringLiteral("chat/getHuoShanOcrTempAIBotToken");
const QString kOcrUpload = QStringLiteral("userSelfTextBook/ocrTextBookPage");

// Builds the parameters from a query, as a route would. A null argument leaves its key out of the
// query, which is a different input from an empty value.
router::AddSentenceParams sentenceRecord(const char *bookData, const char *sentence = nullptr)
{
    platform::QueryParameters query;
    if (bookData)
        query.insert(QStringLiteral("bookData"), QString::fromUtf8(bookData));
    if (sentence)
        query.insert(QStringLiteral("sentence"), QString::fromUtf8(sentence));
    return router::AddSentenceParams::fromQuery(query);
}

// Runs the real page, controller, repositories and recognition service in a container of its own,
// with the held API beneath and the photo picker replaced. The page is driven as a plain object,
// without a QML scene. Member order matters: photo needs dir, replies and the repositories need
// api, and the container needs words.
class AddSentencePageTest : public ::testing::Test
{
public:
    AddSentencePageTest()
    {
        // Toasts are kept in static state, so leftovers of an earlier test would show up in
        // toasts().
        core::AppToast::resetForTests();
        // The picker hands out just a path, so the file has to exist before a scan reads it.
        // Leaving the constructor closes the file and flushes it.
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG page");
    }
    ~AddSentencePageTest() override
    {
        // The page goes first because it uses the container. Work it left in the event loop is
        // then drained while the container still exists.
        page.reset();
        movra::test::processPending();
        container.reset();
        core::AppToast::resetForTests();
    }

    // Takes the steps a QML engine would take, in the order the page needs: container and
    // parameters must be set before componentComplete() starts the page. The former page is
    // destroyed by the assignment, so a reference returned by an earlier open() must not be used
    // afterwards.
    AddSentencePage &open(router::AddSentenceParams params)
    {
        page = std::make_unique<AddSentencePage>();
        page->setContainer(container.get());
        page->setRouteParams(QVariant::fromValue(std::move(params)));
        page->componentComplete();
        movra::test::processPending();
        return *page;
    }
    // Reads the waiting messages without removing them, so they add up until resetForTests().
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }
    // A recognition over the upload road answered with `text` (or failed
    // with code 500 and `text` as the message).
    void recognize(const char *text, bool fails = false)
    {
        // The service asks for a token first and uploads the photo once it has one. Answering
        // these two calls in that order walks through the whole recognition, and the overlay is
        // checked in between, while the upload is still open.
        page->scan();
        ASSERT_TRUE(replies.reply(kOcrToken, Json{{"token", "t"}}));
        EXPECT_TRUE(shared::LoadingOverlay::instance().isVisible());
        EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("正在识别中..."));
        // Just one of the two replies is sent. The failing one carries null data, and its message
        // is the fixed "失败了" that HeldSelfBookApi::answer puts beside any code other than 200.
        ASSERT_TRUE(fails ? replies.reply(kOcrUpload, nullptr, 500) : replies.reply(kOcrUpload, text));
        ASSERT_TRUE(movra::test::runUntil([] { return !shared::LoadingOverlay::instance().isVisible(); }));
    }

    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("page.jpg"));
    // Read by the picker at the time of the pick, so a test can switch it after the container has
    // been built.
    bool photoPicked = true;
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    fake::HeldReplies replies{api};
    // Used by the page's provider and by the recognition service alike, which is how the token and
    // upload requests reach the held API.
    std::shared_ptr<WordBookRepository> words = fake::repositoryOn(api);
    // The textbook repository has a client of its own, yet its calls are recorded in the same api.
    // The plain HttpClient given to the recognition service has no interceptor, so a request sent
    // on it would not be held.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {
            wordBookRepositoryProvider.overrideWithValue(words),
            sentence::textbookRepositoryProvider.overrideWithValue(
                std::make_shared<sentence::TextbookRepository>(fake::heldClientOn(api))),
            sentenceOcrServiceProvider.overrideWithValue(std::make_shared<SentenceOcrService>(
                words, std::make_shared<platform::HttpClient>(), shared::OutsideAddressPolicy{},
                QStringLiteral("bot-s"))),
            selectTextbookPageHooksProvider.overrideWithValue(SelectTextbookPageHooks{
                .pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                    // Builds a new optional from a copy, so photo keeps its value for the next
                    // pick. The empty optional stands for a cancelled pick.
                    co_return photoPicked ? std::optional<QString>(photo) : std::nullopt;
                }}),
        }});
    std::unique_ptr<AddSentencePage> page;
};

TEST_F(AddSentencePageTest, EachRecordStartsItsFieldsLocksAndTitle)
{
    struct Case
    {
        const char *name;
        router::AddSentenceParams params;
        const char *unit;
        const char *page;
        bool unitLocked;
        bool pageLocked;
        const char *title;
        const char *sentence;
    };
    // Input that is not a JSON object counts as no record at all and gives the defaults. The
    // records with a book lock the unit, and they lock the page as well unless pageKey has a
    // value: "1" leaves p4 editable, while an empty or absent key locks it.
    const std::vector<Case> cases = {
        {"no query: a new photo textbook", sentenceRecord(nullptr), "Unit 1", "p1", false, false, "", ""},
        {"an array", sentenceRecord("[1,2]", "Hi."), "Unit 1", "p1", false, false, "", "Hi."},
        {"not JSON", sentenceRecord("{bookId:"), "Unit 1", "p1", false, false, "", ""},
        {"add a page of the text page",
         sentenceRecord(R"({"bookId":"12","bookName":"我的课本","unitName":"Unit 3","pageName":"p4","type":"1","pageKey":"1"})"),
         "Unit 3", "p4", true, false, "我的课本", ""},
        {"the editor's current page",
         sentenceRecord(R"({"bookId":"12","bookName":"我的课本","unitName":"Unit 3","pageName":"p2","type":"1","pageKey":""})"),
         "Unit 3", "p2", true, true, "我的课本", ""},
        {"the editor without a page",
         sentenceRecord(R"({"bookId":12,"bookName":"我的课本","unitName":"Unit 3","type":"1"})"), "Unit 3", "p1", true,
         true, "我的课本", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the page of the previous case, whose name request may still be held. Those
        // requests are left unanswered on purpose of the count below, which adds up over all
        // cases.
        AddSentencePage &shown = open(c.params);
        EXPECT_EQ(shown.unitName(), QString::fromUtf8(c.unit));
        EXPECT_EQ(shown.pageName(), QString::fromUtf8(c.page));
        EXPECT_EQ(shown.unitDisabled(), c.unitLocked);
        EXPECT_EQ(shown.pageDisabled(), c.pageLocked);
        EXPECT_EQ(shown.sentence(), QString::fromUtf8(c.sentence));
        EXPECT_EQ(shown.title(), QString::fromUtf8(c.title));
    }
    // A named book asks for no name.
    EXPECT_EQ(replies.count(kNewName), 3u);
    // The id may come as a number or a string and is kept as a string in both cases.
    EXPECT_EQ(sentenceRecord(R"({"bookId":12})").bookData.bookId, QStringLiteral("12"));
}

TEST_F(AddSentencePageTest, TheSuggestedNameBecomesTheTitleAndAFailedAskKeepsTheRecords)
{
    // This reference ends with the second open() below, which is why the later checks go through
    // page.
    AddSentencePage &shown = open(sentenceRecord(nullptr));
    EXPECT_EQ(shown.title(), QString());
    ASSERT_TRUE(replies.reply(kNewName, Json{{"bookName", "我的课本3"}}));
    EXPECT_EQ(shown.title(), QStringLiteral("我的课本3"));

    open(sentenceRecord(R"({"unitName":"U"})"));
    // The first name request is already answered, so the oldest open one belongs to the second
    // page.
    ASSERT_TRUE(replies.fail(kNewName));
    EXPECT_EQ(page->title(), QString());
    EXPECT_TRUE(toasts().isEmpty());
    // The form stays usable: the record's empty name is sent.
    page->setSentence(QStringLiteral("Hello."));
    page->submit();
    ASSERT_TRUE(replies.reply(kAdd, nullptr));
    // Missing values are sent as empty strings, neither left out nor null.
    EXPECT_EQ(replies.body(kAdd)["bookName"], "");
    EXPECT_EQ(replies.body(kAdd)["bookId"], "");
}

TEST_F(AddSentencePageTest, ChecksComeInOrderAndNothingIsSentUntilTheyPass)
{
    struct Case
    {
        const char *name;
        QString unit;
        QString pageName;
        QString sentence;
        const char *toast;
    };
    // Each case also breaks the checks that come later, so its single toast proves the order: the
    // first has a blank unit, a blank page and no sentences, and just the unit is reported. The
    // placeholder text counts as no sentences.
    const std::vector<Case> cases = {
        {"blank unit", QStringLiteral("   "), QStringLiteral(" "), QString(), "请输入单元名称"},
        {"blank page", QStringLiteral("U"), QStringLiteral("  "), QString(), "请输入页码名称"},
        {"no sentences", QStringLiteral("U"), QStringLiteral("p"), QString(), "请导入句子"},
        {"the placeholder", QStringLiteral("U"), QStringLiteral("p"), AddSentencePage::placeholder(), "请导入句子"},
    };
    AddSentencePage &shown = open(sentenceRecord(R"({"bookName":"B"})"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        shown.setUnitName(c.unit);
        shown.setPageName(c.pageName);
        shown.setSentence(c.sentence);
        // Can be awaited without a reply because a refused form sends nothing. If a check let the
        // form through, the task would be left waiting for a held request.
        movra::test::await(shown.submitNow());
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_FALSE(shown.submitting());
    }
    EXPECT_EQ(replies.count(kAdd), 0u);
}

TEST_F(AddSentencePageTest, SendsFiveStringsAndAReplyWithoutDataKeepsTheForm)
{
    // The book id locks the unit, and without a unitName in the record the unit is "Unit 1". The
    // setUnitName() below therefore changes nothing, as the body sent shows.
    AddSentencePage &shown = open(sentenceRecord(R"({"bookId":12,"bookName":"我的课本","type":"1","pageKey":"1"})"));
    shown.setUnitName(QStringLiteral("ignored"));
    shown.setPageName(QStringLiteral("  p2 "));
    shown.setSentence(QStringLiteral("   "));
    shown.submit();
    EXPECT_TRUE(shown.submitting());
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("正在提交..."));
    // A second tap while it runs sends nothing more.
    shown.submit();
    ASSERT_TRUE(replies.reply(kAdd, nullptr));
    EXPECT_EQ(replies.count(kAdd), 1u);
    // Comparing the whole text also catches an extra field or a number in place of a string: id 12
    // goes out as "12". The page name is trimmed from "  p2 " to "p2", while the sentences go out
    // as typed, so three spaces pass the check and are sent unchanged.
    EXPECT_EQ(replies.body(kAdd).dump(),
              R"({"bookId":"12","bookName":"我的课本","pageName":"p2","sentenceName":"   ","unitName":"Unit 1"})");
    // Code 200 alone is not success: with null data the page reports a failure and keeps the
    // fields as typed, untrimmed, for another try.
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("添加失败")});
    EXPECT_FALSE(shown.submitting());
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(shown.pageName(), QStringLiteral("  p2 "));
    EXPECT_EQ(shown.sentence(), QStringLiteral("   "));
}

TEST_F(AddSentencePageTest, RecognitionsAppendWithoutASeparatorAndFailuresKeepTheText)
{
    AddSentencePage &shown = open(sentenceRecord(R"({"bookName":"B"})", "Typed."));
    int replaced = 0;
    QObject::connect(&shown, &AddSentencePage::sentenceReplaced, [&replaced] { ++replaced; });
    recognize("One.\nTwo.");
    recognize("Three.");
    // "Typed." came with the route, and each result is joined directly to its end. The only line
    // break is the one inside the first result.
    EXPECT_EQ(shown.sentence(), QStringLiteral("Typed.One.\nTwo.Three."));
    EXPECT_EQ(replaced, 2);

    recognize("", true);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("失败了")});
    EXPECT_EQ(shown.sentence(), QStringLiteral("Typed.One.\nTwo.Three."));

    // A cancelled pick does nothing.
    photoPicked = false;
    movra::test::await(shown.scanNow());
    // Two recognitions succeeded and one failed after its token. The cancelled pick ends before a
    // token is asked for, so the count stays at three.
    EXPECT_EQ(replies.count(kOcrToken), 3u);
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
}

TEST_F(AddSentencePageTest, TheControllerSaysWhyARecognitionFailed)
{
    AddSentencePage &shown = open(sentenceRecord(R"({"bookName":"B"})"));
    AddSentenceController *owner = shown.controller();
    ASSERT_NE(owner, nullptr);
    // Shared with the coroutine below, which outlives the call that starts it. An empty optional
    // means the recognition is still running.
    const auto result = std::make_shared<std::optional<SentenceOcrResult>>();
    auto read = [owner, result](QString path) {
        // Everything the coroutine needs is passed as a parameter, because parameters live in its
        // frame while captures would die with the temporary lambda. The returned task is dropped:
        // a QCoro task starts at once and keeps running without its handle.
        [](AddSentenceController &controller, QString imagePath,
           std::shared_ptr<std::optional<SentenceOcrResult>> into) -> QCoro::Task<void> {
            *into = co_await controller.recognize(std::move(imagePath));
        }(*owner, std::move(path), result);
    };
    // A failed envelope: its msg.
    read(photo);
    ASSERT_TRUE(replies.reply(kOcrToken, nullptr, 403));
    ASSERT_TRUE(movra::test::runUntil([&] { return result->has_value(); }));
    EXPECT_EQ(**result, SentenceOcrResult{.message = QStringLiteral("失败了")});
    // Anything else: the fixed text.
    result->reset();
    // The optional was emptied first, since the earlier result would otherwise satisfy the wait
    // below immediately.
    read(photo);
    // A broken connection has no envelope and so no message to pass on.
    ASSERT_TRUE(replies.fail(kOcrToken));
    ASSERT_TRUE(movra::test::runUntil([&] { return result->has_value(); }));
    EXPECT_EQ(**result, SentenceOcrResult{.message = QStringLiteral("图片识别失败，请重试")});
}

} // namespace add_sentence_test
} // namespace movra::features::wordbook::my_book
