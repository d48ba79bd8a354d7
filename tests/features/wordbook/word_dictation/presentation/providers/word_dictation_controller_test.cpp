// The dictation controller over a scripted API: the setting published then
// stored, the reload over shown words, the collect mark with a refusal, and
// the photo check's hand-over.

#include "features/wordbook/word_dictation/presentation/providers/word_dictation_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;
using State = platform::AsyncValue<WordDictationState>;

// Answers the word list (refused when told) and the collect calls (held or
// refused when told); records every request.
class DictationApi : public platform::HttpInterceptor
{
public:
    std::vector<platform::HttpRequest> requests;
    // One word without a mark, one already collected, and one without an autoId, which the collect
    // test uses as a word that cannot be marked.
    Json words = Json::array({{{"autoId", 5}, {"name", "apple"}},
                              {{"autoId", 6}, {"name", "pear"}, {"collectStatus", 1}},
                              {{"name", "kiwi"}}});
    bool refuseList = false;
    bool refuseCollect = false;
    // While set, a collect call waits on it before being answered. Null means that it is answered
    // at once.
    std::shared_ptr<test::Deferred<bool>> heldCollect;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        // Recorded before any waiting, so a held call is already counted while it hangs.
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        // The substring covers both addCollectWord and cancelCollectWord. Any other path is taken
        // for the word list.
        if (request.path.contains(QStringLiteral("CollectWord"))) {
            // The local copy keeps the deferred alive while this coroutine is suspended, even if
            // the test assigns another one meanwhile.
            if (const auto held = heldCollect) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            // Read after the wait, so the value at the time of release decides the answer, not the
            // one when the call came in.
            if (refuseCollect)
                response.data = Json{{"code", 500}, {"msg", "收藏失败"}, {"data", nullptr}};
        } else if (refuseList) {
            response.data = Json{{"code", 500}, {"msg", "服务繁忙"}, {"data", nullptr}};
        } else {
            response.data = Json{{"code", 200}, {"data", {{"wordsList", words}}}};
        }
        co_return response;
    }

    // Matches part of the path and returns copies, so the result stays valid when more requests
    // arrive.
    std::vector<platform::HttpRequest> to(const QString &path) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.contains(path))
                found.push_back(request);
        }
        return found;
    }
};

// Answers a photo check with the given result or failure; records the names.
class FakeDictationOcrService : public DictationOcrService
{
public:
    // The base gets null services, which is enough here because recognize is replaced and does not
    // use them.
    FakeDictationOcrService() : DictationOcrService(nullptr, nullptr) {}

    QCoro::Task<DictationOcrResult> recognize(QString imagePath, QStringList wordNames) override
    {
        // The call is noted before the failure is thrown, so failed checks are counted as well.
        calls.push_back({std::move(imagePath), std::move(wordNames)});
        if (failure)
            std::rethrow_exception(failure);
        co_return result;
    }

    std::vector<std::pair<QString, QStringList>> calls;
    DictationOcrResult result;
    // When set it wins over result. A null pointer means the check succeeds.
    std::exception_ptr failure;
};

class WordDictationControllerTest : public ::testing::Test
{
protected:
    WordDictationControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // Toasts are shared by the whole process, so they are cleared before and after each test
        // to keep the count of pending ones exact.
        core::AppToast::resetForTests();
        client->addInterceptor(api);
    }
    ~WordDictationControllerTest() override
    {
        // Stops the listener while the published list it writes to still exists.
        subscription = {};
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Opens the page's controller and returns once its first load has finished. Set params, and
    // any change to the scripted words, before calling it: the provider is looked up by params,
    // and the load uses the words as they are then.
    WordDictationController &open()
    {
        subscription = container->listen(wordDictationControllerProvider(params), [this](const State &next) {
            // States without a value are left out, so published holds just the word states, in the
            // order they came.
            if (const auto *value = next.valueOrNull())
                published.push_back(*value);
        });
        // hasValue has to come first, because value() reads the value without a check of its own.
        EXPECT_TRUE(test::runUntil([&] { return state().hasValue() && !value().loading; }));
        return controller();
    }
    WordDictationController &controller()
    {
        return container->read(wordDictationControllerProvider(params).notifier());
    }
    State state() { return container->read(wordDictationControllerProvider(params)); }
    // Valid only once the provider holds a value, which open() waits for.
    WordDictationState value() { return state().value(); }
    std::vector<std::optional<qint64>> marks()
    {
        std::vector<std::optional<qint64>> out;
        // A word without a mark stays nullopt here, which keeps it apart from a mark of 0.
        for (const auto &word : value().list)
            out.push_back(word.collectStatus);
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<DictationApi> api = std::make_shared<DictationApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<FakeDictationOcrService> ocr = std::make_shared<FakeDictationOcrService>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                                                 dictationOcrServiceProvider.overrideWithValue(ocr)}});
    platform::Subscription<State> subscription;
    std::vector<WordDictationState> published;
    // Doubles as the provider's key, so changing it after open() would make controller() and
    // state() address another controller.
    router::WordDictationParams params;
};

TEST_F(WordDictationControllerTest, OpensWithTheStoredSettingAndSavesAChangeAfterPublishingIt)
{
    // Only one of the four settings is stored, so the others have to come from the defaults:
    // automatic on, interval 5 and times 2.
    WordbookStudyStorage::setDictationSetting(QStringLiteral(R"({"syllable":true})"));
    params.selectType = router::FastSelectType::scene;
    // For a scene selection the self book's id takes the place of bookId. With 88 and 5 given,
    // both the state and the request must carry 88.
    params.selfBookId = 88;
    params.bookId = 5;
    open();
    EXPECT_EQ(value().form, (DictationForm{true, true, 5, 2}));
    EXPECT_EQ(value().params.bookId, 88);
    EXPECT_TRUE(value().eyesShow);
    EXPECT_EQ(std::get<Json>(api->requests.back().body).value("bookId", 0), 88);

    // The listener sees the new form while the old text is still stored.
    std::optional<QString> storedWhenPublished;
    // A second listener on the same provider, held to the end of the test. It picks out the new
    // form by its times of 7, which the form before did not have.
    auto watching = container->listen(wordDictationControllerProvider(params), [&](const State &next) {
        if (next.hasValue() && next.value().form.times == 7)
            storedWhenPublished = WordbookStudyStorage::dictationSetting();
    });
    controller().setForm(DictationForm{false, false, 30, 7});
    // Still the old text, which shows that the listeners were told before the write.
    EXPECT_EQ(storedWhenPublished, QStringLiteral(R"({"syllable":true})"));
    // The text is compared whole, so the key order and the absence of spaces matter as well as the
    // values.
    EXPECT_EQ(WordbookStudyStorage::dictationSetting(),
              QStringLiteral(R"({"syllable":false,"automatic":false,"interval":30,"times":7})"));

    controller().eyesHideHandle();
    EXPECT_FALSE(value().eyesShow);
    controller().showCompleteDialog();
    EXPECT_TRUE(value().showCompleteDialog);
    controller().closeCompleteDialog();
    EXPECT_FALSE(value().showCompleteDialog);
}

TEST_F(WordDictationControllerTest, AFailedReloadKeepsTheWordsAndALaterOneClearsTheMessage)
{
    open();
    api->refuseList = true;
    // Drops the states from opening, so front() is the first one the reload publishes.
    published.clear();
    test::await(controller().refresh());
    ASSERT_FALSE(published.empty());
    EXPECT_TRUE(published.front().loading);
    EXPECT_EQ(published.front().list.size(), 3u); // shown while it reloads
    // The server's msg follows a fixed prefix. The failure ends up in the state, and refresh
    // itself completes normally.
    EXPECT_EQ(value().errorMessage, QStringLiteral("加载失败：服务繁忙"));
    EXPECT_EQ(value().list.size(), 3u);
    api->refuseList = false;
    test::await(controller().refresh());
    // A successful reload has to remove the message of the failed one, not just bring the words.
    EXPECT_FALSE(value().errorMessage);
    EXPECT_FALSE(value().loading);
}

TEST_F(WordDictationControllerTest, CollectTogglesTheMarkAndARefusalPutsTheOldOneBack)
{
    open();
    // Two of these lie outside the three words, and index 2 is the word without an autoId. All
    // give -1 and send nothing.
    for (const int index : {-1, 2, 3})
        EXPECT_EQ(test::await(controller().collectWordChange(index)), -1) << index;
    EXPECT_TRUE(api->to(QStringLiteral("CollectWord")).empty());

    // The result is the new mark. The first word had none and becomes 1 through the add call; the
    // second had 1 and becomes 0 through the cancel call.
    EXPECT_EQ(test::await(controller().collectWordChange(0)), 1);
    EXPECT_EQ(test::await(controller().collectWordChange(1)), 0);
    EXPECT_EQ(marks(), (std::vector<std::optional<qint64>>{1, 0, std::nullopt}));
    EXPECT_EQ(api->to(QStringLiteral("userCollectWordV2/addCollectWord")).size(), 1u);
    EXPECT_EQ(api->to(QStringLiteral("userCollectWordV2/cancelCollectWord")).size(), 1u);
    // The word is named to the server by its autoId, which is 5 for the first word.
    EXPECT_EQ(std::get<Json>(api->to(QStringLiteral("addCollectWord")).front().body).value("wordsBasicId", 0), 5);

    // Refused: the mark shows at once, a second tap meanwhile does nothing,
    // and the old mark comes back with a toast.
    api->heldCollect = std::make_shared<test::Deferred<bool>>();
    api->refuseCollect = true;
    // Not awaited yet. A QCoro task starts running when it is called, so the mark has already gone
    // from 1 to 0 by the next line.
    auto first = controller().collectWordChange(0);
    EXPECT_EQ(marks()[0], 0);
    // Waits until the call really hangs at the server, so that the second tap falls in the middle
    // of the first.
    ASSERT_TRUE(test::runUntil([&] { return api->heldCollect->isWaitedOn(); }));
    EXPECT_EQ(test::await(controller().collectWordChange(0)), -1);
    api->heldCollect->resolve(true);
    EXPECT_EQ(test::await(std::move(first)), -1);
    // Back to the 1 it had before the tap, since the refusal undoes the change.
    EXPECT_EQ(marks()[0], 1);
    // One cancel came from the second word earlier and one from the refused tap. The tap in
    // between added none.
    EXPECT_EQ(api->to(QStringLiteral("cancelCollectWord")).size(), 2u);
    // Only the refusal raises a toast; the invalid indexes and the ignored tap stay silent.
    ASSERT_EQ(core::AppToast::pending().size(), 1);
    EXPECT_EQ(core::AppToast::pending().front().message, QStringLiteral("收藏失败"));
}

TEST_F(WordDictationControllerTest, OnlyABotResultIsHandedOverWordsFirst)
{
    open();
    EXPECT_TRUE(controller().hasPhotoCheckWords());
    // The word without an autoId takes part in the photo check all the same.
    EXPECT_EQ(controller().photoCheckWordNames(), (QStringList{"apple", "pear", "kiwi"}));

    // The flag says whether the bot produced the text. Without it the result comes back unchanged
    // and nothing is stored for the result page.
    EXPECT_EQ(controller().handOverPhotoCheck({false, QStringLiteral("x")}).text, QStringLiteral("x"));
    EXPECT_FALSE(WordbookStudyStorage::dictationResultWords());
    EXPECT_FALSE(WordbookStudyStorage::dictationResultOrc());

    const QString reply = QStringLiteral(R"({"details":[{"standardWord":"pear","status":1}]})");
    controller().handOverPhotoCheck({true, reply});
    // The words are stored as a JSON list of their own beside the bot's reply. All three are kept,
    // with their collect marks, and not just the one the reply judges.
    const Json words = Json::parse(WordbookStudyStorage::dictationResultWords().value_or(QString()).toStdString());
    ASSERT_TRUE(words.is_array());
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].value("name", ""), "pear");
    EXPECT_EQ(words[1].value("collectStatus", 0), 1);
    // The reply is stored exactly as it came.
    EXPECT_EQ(WordbookStudyStorage::dictationResultOrc(), reply);
}

// The result page would refuse these replies: nothing is handed over and
// the check fails with the retry text.
TEST_F(WordDictationControllerTest, ABotReplyTheResultPageCannotReadIsNotHandedOver)
{
    open();
    // In turn: a status given as text instead of a number, details that are plain strings, an
    // empty details list, and a list where an object is needed.
    for (const char *reply : {R"({"details":[{"standardWord":"apple","status":"1"}]})",
                              R"({"details":["apple","pear"]})", R"({"details":[]})", R"(["apple"])"}) {
        SCOPED_TRACE(reply);
        // Starts each round with nothing stored, so whatever is found afterwards was written by
        // this round.
        WordbookStudyStorage::clearDictationResult();
        try {
            controller().handOverPhotoCheck({true, QString::fromUtf8(reply)});
            // This records a failure without throwing, so the catch below does not swallow it.
            ADD_FAILURE() << "handed over";
        } catch (const DictationOcrException &error) {
            EXPECT_EQ(error.message(), QStringLiteral("识别失败，请重试"));
        }
        EXPECT_FALSE(WordbookStudyStorage::dictationResultWords());
        EXPECT_FALSE(WordbookStudyStorage::dictationResultOrc());
    }
}

TEST_F(WordDictationControllerTest, APhotoCheckSendsTheWordNamesAndHandsOverOnlyABotResult)
{
    const QString verdicts = QStringLiteral(R"({"details":[{"standardWord":"apple","status":1}]})");
    struct Case
    {
        const char *name;
        DictationOcrResult result;
        bool failing;
        bool handedOver;
    };
    // The bot's verdicts are the only outcome that gets stored. A server result is returned to the
    // caller, and a failure passes through as the exception itself.
    const Case cases[] = {
        {"the bot read it", {true, verdicts}, false, true},
        {"the server read it", {false, QStringLiteral("已上传")}, false, false},
        {"the check failed", {}, true, false},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WordbookStudyStorage::clearDictationResult();
        ocr->calls.clear();
        ocr->result = c.result;
        // Set on each round, so that a failure left from one case cannot leak into another.
        ocr->failure = c.failing ? std::make_exception_ptr(DictationOcrException(QStringLiteral("识别失败，请重试")))
                                 : nullptr;

        if (c.failing)
            EXPECT_THROW(test::await(controller().startPhotoCheck(QStringLiteral("/tmp/sheet.jpg"))), DictationOcrException);
        else
            EXPECT_EQ(test::await(controller().startPhotoCheck(QStringLiteral("/tmp/sheet.jpg"))), c.result);

        // Stops the case here if no call was made, because the lines below read the first one.
        ASSERT_EQ(ocr->calls.size(), 1u);
        EXPECT_EQ(ocr->calls[0].first, QStringLiteral("/tmp/sheet.jpg"));
        EXPECT_EQ(ocr->calls[0].second, (QStringList{"apple", "pear", "kiwi"}));
        // The reply and the words go together: both are stored or neither is.
        EXPECT_EQ(WordbookStudyStorage::dictationResultOrc().has_value(), c.handedOver);
        EXPECT_EQ(WordbookStudyStorage::dictationResultWords().has_value(), c.handedOver);
    }
}

TEST_F(WordDictationControllerTest, APhotoCheckWithoutWordsSendsNothing)
{
    // Has to be set before open(), as the list is fetched while opening.
    api->words = Json::array();
    open();
    try {
        test::await(controller().startPhotoCheck(QStringLiteral("/tmp/sheet.jpg")));
        ADD_FAILURE() << "no failure";
    } catch (const DictationOcrException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("暂无可检查的单词"));
    }
    // The check ends before the photo reaches the service, so an empty list costs no recognition.
    EXPECT_TRUE(ocr->calls.empty());
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
