// The dictation word import: submit over a scripted API (the words sent,
// the ids stored, the dictation named, refusals and transport failures),
// the photo road through the word recognition over the same API, and the
// field's text rules.

#include "features/wordbook/word_dictation/presentation/pages/dictation_word_import_text.h"
#include "features/wordbook/word_dictation/presentation/providers/dictation_word_import_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/data/word_ocr_service.h"

#include "core/storage/app_storage.h"
#include "platform/http/http_client.h"
#include "platform/http/http_error.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "shared/widgets/loading_overlay.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;

// Builds the success reply. A refusal is written out by the tests as a full object with code 500
// instead, since this helper fixes the code at 200.
Json envelope(Json data) { return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}}; }

// Answers each path with its scripted reply (an envelope, or a throw);
// records the requests and the overlay each one was sent under.
class ImportApi : public platform::HttpInterceptor
{
public:
    // Keyed by the exact request path. The reply is a function run when the request arrives, so a
    // script can look at the controller's state at that moment or throw in place of an answer.
    std::map<QString, std::function<Json()>> replies;
    std::vector<platform::HttpRequest> requests;
    // Grows in step with requests, one entry for each: the overlay's status text while it is
    // visible, or an empty string while it is hidden.
    std::vector<QString> overlays;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        // Recorded before the reply runs, so a request whose script throws is still counted.
        requests.push_back(request);
        const shared::LoadingOverlay &overlay = shared::LoadingOverlay::instance();
        overlays.push_back(overlay.isVisible() ? overlay.status() : QString());
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        const auto reply = replies.find(request.path);
        // A path without a script succeeds with null data rather than failing, so a test scripts
        // only the calls whose answer matters to it.
        response.data = reply == replies.end() ? envelope(nullptr) : reply->second();
        co_return response;
    }
};

// The vision bot: reads every photo as two words.
class VisionBot : public platform::HttpInterceptor
{
public:
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        const Json answer{{"choices", Json::array({{{"message", {{"role", "assistant"}, {"content", "pear cat"}}}}})}};
        // The answer is given as raw body bytes, where ImportApi fills the parsed data field
        // instead.
        response.body = QByteArray::fromStdString(answer.dump());
        co_return response;
    }
};

class DictationWordImportTest : public ::testing::Test
{
protected:
    // Storage and the scripted API must be in place before the listen at the end, because that is
    // where the controller's provider is first used.
    DictationWordImportTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        client->addInterceptor(api);
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        // The content is only a few marker bytes. The local QFile closes when the constructor
        // ends, so they are on disk before a test hands the path over.
        file.write("\x89PNG words");
        // The callback does nothing. The subscription is there so that the provider has a listener
        // for the whole test while state() and controller() read it.
        subscription = container->listen(dictationWordImportControllerProvider, [](const DictationWordImportState &) {});
    }
    ~DictationWordImportTest() override
    {
        // Teardown runs against the order of setup: the listener goes first, then the container
        // with its controller, and the storage they may use last.
        subscription = {};
        container.reset();
        core::AppStorage::resetForTests();
    }

    DictationWordImportController &controller()
    {
        return container->read(dictationWordImportControllerProvider.notifier());
    }
    // Returns a copy of the state as it is now, so it has to be called again after each step that
    // may change it.
    DictationWordImportState state() { return container->read(dictationWordImportControllerProvider); }
    std::vector<const platform::HttpRequest *> to(const QString &path) const
    {
        // The pointers lead into api->requests. A later request or a clear() can invalidate them,
        // so use the result before either happens.
        std::vector<const platform::HttpRequest *> found;
        for (const auto &request : api->requests) {
            if (request.path == path)
                found.push_back(&request);
        }
        return found;
    }

    // Members are initialized from top to bottom, and the ones below build on those above: photo
    // needs dir, ocr needs repository and aiClient, and container needs both services.
    QTemporaryDir dir;
    QString photo = dir.filePath(QStringLiteral("words.jpg"));
    std::shared_ptr<ImportApi> api = std::make_shared<ImportApi>();
    // Repository keeps using this same client, so the interceptor the constructor adds afterwards
    // still answers its calls.
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<VisionBot> vision = std::make_shared<VisionBot>();
    // A second client that has only the vision bot on it. Requests to the bot therefore never
    // appear in api->requests.
    std::shared_ptr<platform::HttpClient> aiClient = [this] {
        auto made = std::make_shared<platform::HttpClient>();
        made->addInterceptor(vision);
        return made;
    }();
    // Takes both clients' roads: the repository for the server calls and aiClient for the vision
    // bot.
    std::shared_ptr<WordOcrService> ocr =
        std::make_shared<WordOcrService>(repository, aiClient, shared::OutsideAddressPolicy{}, QStringLiteral("bot-w"));
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                                                 wordOcrServiceProvider.overrideWithValue(ocr)}});
    platform::Subscription<DictationWordImportState> subscription;
};

const QString kPractice = QStringLiteral("userSelfBookV2/userSelfListeningPractice");

TEST_F(DictationWordImportTest, SubmitSendsTheTrimmedLinesAndStoresTheIdsInTheServersOrder)
{
    struct Case
    {
        const char *name;
        Json data;
        QStringList stored;
    };
    // The ids arrive as numbers and are stored as text in the order given: 12 and 7 become "12"
    // and "7", unsorted. A reply without the list stores an empty one.
    const Case cases[] = {
        {"two ids", Json{{"wordsIdList", {12, 7}}, {"successNum", 2}}, {QStringLiteral("12"), QStringLiteral("7")}},
        {"no list", Json::object(), {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // An id left from earlier shows that a submit replaces the stored list. In the "no list"
        // case 99 has to disappear.
        WordbookStudyStorage::setCheckedWordIds({QStringLiteral("99")});
        // Starts unset, so a reply that never ran cannot be mistaken for one that saw submitting
        // as false.
        std::optional<bool> submittingWhileSent;
        // The script refers to this round's locals by reference, so it is valid for this round
        // only, and the next round replaces it before submitting.
        api->replies[kPractice] = [&, data = each.data] {
            submittingWhileSent = state().submitting;
            return envelope(data);
        };
        const auto result = test::await(controller().submit(QStringLiteral("  apple\npear \n")));
        // Guards the back() below, which needs at least one matching request.
        ASSERT_FALSE(to(kPractice).empty());
        // The spaces and the line break at the outer ends are gone, while the break between the
        // two words stays and both travel as one string.
        EXPECT_EQ(std::get<Json>(to(kPractice).back()->body), (Json{{"wordsName", "apple\npear"}}));
        EXPECT_EQ(submittingWhileSent, true);
        EXPECT_FALSE(state().submitting);
        EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), each.stored);
        EXPECT_TRUE(result.message.isEmpty());
        ASSERT_TRUE(result.dictationParams);
        EXPECT_EQ(result.dictationParams->selectType, router::FastSelectType::bookUnit);
        EXPECT_EQ(result.dictationParams->navType, router::WordbookEntrySource::home);
        EXPECT_EQ(result.dictationParams->toLocation(router::WordDictationParams::path()),
                  QStringLiteral("/wordbook/dictation?selectType=2&bookId=0&wordsType=0&bookType=0&navType=2"));
    }
}

TEST_F(DictationWordImportTest, ABlankFieldOrARefusalGivesItsMessageAndStoresNothing)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<Json> reply;
        QString message;
        bool sent;
    };
    // The blank text carries no scripted reply because it must stop before any request. A refusal
    // with an empty msg gives an empty message, with no default text put in its place.
    const Case cases[] = {
        {"blank", QStringLiteral(" \n\t "), std::nullopt, QStringLiteral("请添加单词"), false},
        {"refused", QStringLiteral("apple"), Json{{"code", 500}, {"msg", "单词过多"}, {"data", nullptr}},
         QStringLiteral("单词过多"), true},
        {"refused without msg", QStringLiteral("apple"), Json{{"code", 500}, {"msg", ""}, {"data", nullptr}}, QString(),
         true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The requests are counted per case, so those of the case before must go.
        api->requests.clear();
        WordbookStudyStorage::setCheckedWordIds({QStringLiteral("99")});
        if (each.reply)
            api->replies[kPractice] = [reply = *each.reply] { return reply; };
        const auto result = test::await(controller().submit(each.text));
        EXPECT_EQ(result.message, each.message);
        EXPECT_FALSE(result.dictationParams);
        EXPECT_EQ(to(kPractice).size(), each.sent ? 1u : 0u);
        EXPECT_FALSE(state().submitting);
        // Neither a blank field nor a refusal may touch the ids stored before the submit.
        EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), QStringList{QStringLiteral("99")});
    }
}

TEST_F(DictationWordImportTest, ATransportFailurePassesOnWithTheButtonFreeAgain)
{
    // The return type has to be spelled out: a lambda that only throws would deduce void and not
    // fit a function returning Json.
    api->replies[kPractice] = []() -> Json {
        throw platform::HttpError(platform::HttpErrorKind::receiveTimeout, {}, QStringLiteral("slow"));
    };
    // A refusal comes back as a message in the result, but a transport failure leaves submit as an
    // exception. The submitting flag must be cleared on that way out too.
    EXPECT_THROW(test::await(controller().submit(QStringLiteral("apple"))), platform::HttpError);
    EXPECT_FALSE(state().submitting);
}

TEST_F(DictationWordImportTest, APhotoGivesItsWordsOrTheMessageToShow)
{
    const QString token = QStringLiteral("chat/getHuoShanOcrTempAIBotToken");
    const QString upload = QStringLiteral("userSelfBook/ocrBookPage");
    const QString botWords = QStringLiteral("userSelfBook/ocrBookPageText");
    const Json uploadToken{{"token", "t"}};
    // The token reply picks the road. With this one the photo goes to the vision bot, and its
    // words then go to ocrBookPageText; with the short uploadToken the photo goes to ocrBookPage.
    const Json botToken{{"token", "t"}, {"ocrClientSend", "1"}, {"dashscopeUrl", "https://vision.example/v1/chat"}};
    struct Case
    {
        const char *name;
        Json token;
        // The path of the final API call on this case's road, which is the one that reply answers.
        QString last;
        std::function<Json()> reply;
        std::optional<QString> text;
        QString message;
    };
    // A refusal shows the server's msg, even an empty one, while a transport failure is caught and
    // turned into a fixed text. The empty object of "no words" counts as nothing recognized.
    const Case cases[] = {
        {"words", uploadToken, upload, [] { return envelope("pear\ncat"); }, QStringLiteral("pear\ncat"), {}},
        {"no words", botToken, botWords, [] { return envelope("{}"); }, std::nullopt,
         QStringLiteral("未识别到单词，请重新上传")},
        {"refused", uploadToken, upload, [] { return Json{{"code", 500}, {"msg", "识别次数已用完"}, {"data", nullptr}}; },
         std::nullopt, QStringLiteral("识别次数已用完")},
        {"refused without msg", uploadToken, upload,
         [] { return Json{{"code", 500}, {"msg", ""}, {"data", nullptr}}; }, std::nullopt, {}},
        {"transport", uploadToken, upload,
         []() -> Json { throw platform::HttpError(platform::HttpErrorKind::receiveTimeout, {}, "slow"); }, std::nullopt,
         QStringLiteral("图片识别失败，请重试")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        api->requests.clear();
        api->overlays.clear();
        api->replies[token] = [reply = envelope(each.token)] { return reply; };
        api->replies[each.last] = [&] {
            // Checked from inside the reply, the one point where the recognition is certain to be
            // under way.
            EXPECT_TRUE(state().recognizing);
            return each.reply();
        };
        const WordOcrResult result = test::await(controller().recognize(photo));
        EXPECT_EQ(result.text, each.text);
        EXPECT_EQ(result.errorMessage, each.message);
        // Also makes back() below valid, since overlays gets an entry with each request.
        ASSERT_EQ(to(each.last).size(), 1u);
        EXPECT_EQ(api->overlays.back(), QStringLiteral("正在识别中..."));
        // The overlay must go away after failures as well, so this is checked for each case.
        EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
        EXPECT_FALSE(state().recognizing);
    }
}

TEST(DictationWordImportText, PhotoWordsFollowALineBreakUncut)
{
    // Longer than a field would normally be typed, to show that recognized text is appended whole.
    // An empty field gets no leading line break.
    const QString many(2500, u'a');
    struct Case
    {
        QString field;
        QString recognized;
        QString result;
    };
    for (const Case &each : {Case{QStringLiteral("apple"), QStringLiteral("pear\ncat"), QStringLiteral("apple\npear\ncat")},
                             Case{QString(), QStringLiteral("pear"), QStringLiteral("pear")},
                             Case{QStringLiteral("apple"), many, QStringLiteral("apple\n") + many}})
        EXPECT_EQ(appendedImportText(each.field, each.recognized), each.result) << each.field.toStdString();
}

TEST(DictationWordImportText, TypingStopsAtTheLimit)
{
    struct Case
    {
        const char *name;
        QString before;
        QString edited;
        int cursor;
        LimitedImportText result;
    };
    // With a limit of 5, the paste turns "ad" into "abcxyd" with the cursor at 5. That is one
    // character over, so the "y" before the cursor goes, leaving "abcxd" and the cursor at 4. Text
    // already over the limit may shrink but not grow: 7 to 6 passes, 7 to 8 returns to 7.
    const Case cases[] = {
        {"within", QStringLiteral("ab"), QStringLiteral("abc"), 3, {QStringLiteral("abc"), 3}},
        {"at the limit", QStringLiteral("abcde"), QStringLiteral("abcdef"), 6, {QStringLiteral("abcde"), 5}},
        {"a paste is cut where it ends", QStringLiteral("ad"), QStringLiteral("abcxyd"), 5,
         {QStringLiteral("abcxd"), 4}},
        {"a deletion passes", QStringLiteral("abcdefg"), QStringLiteral("abcdef"), 6, {QStringLiteral("abcdef"), 6}},
        {"a longer photo text keeps its length", QStringLiteral("abcdefg"), QStringLiteral("abcdefgh"), 8,
         {QStringLiteral("abcdefg"), 7}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(limitTypedImportText(each.before, each.edited, each.cursor, 5), each.result);
    }
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
