// The photo check's result: the hand-over read into verdicts (a table of
// stored texts), the controller's collect toggle over a scripted API (the
// mark after the server's yes, a refusal that keeps it, a word without id
// and a second tap while the first request runs), and the page object
// giving a view's first bindings the stored check.

#include "features/wordbook/word_dictation/presentation/pages/word_dictation_qml.h"
#include "features/wordbook/word_dictation/presentation/providers/dictation_check_result_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;
using ResultState = platform::AsyncValue<DictationCheckResultState>;

// Three words for three situations, addressed by index throughout: 0 has an id but no mark, 1 has
// an id and is marked, 2 has no id. The replies leave kiwi out, so it shows what a word without a
// verdict looks like.
const QString kStoredWords = QStringLiteral(R"([{"autoId":5,"name":"apple","chinese":["苹果"]},)"
                                      R"({"autoId":6,"name":"pear","collectStatus":1},{"name":"kiwi"}])");

// The verdicts in the order of the stored words, not of the reply's details. A 2 is what a word
// gets when no usable verdict was found for it.
std::vector<qint64> statusesOf(const DictationCheckResultState &state)
{
    std::vector<qint64> out;
    for (const auto &item : state.wordList)
        out.push_back(item.status);
    return out;
}

TEST(ReadDictationCheckResult, MatchesEachWordByItsExactName)
{
    struct Case
    {
        const char *name;
        QString reply;
        std::vector<qint64> statuses;
    };
    // In the first row apple finds status 1, pear finds 0 and kiwi finds no detail, which gives
    // {1, 0, 2}: wrong (0) and unjudged (2) stay apart. A null or absent status ends as 2 as well,
    // just like a name that does not match.
    const Case cases[] = {
        {"apple right, pear wrong",
         R"({"details":[{"standardWord":"apple","status":1},{"standardWord":"pear","status":0}]})", {1, 0, 2}},
        {"case counts", R"({"details":[{"standardWord":"Apple","status":1}]})", {2, 2, 2}},
        {"the first match decides", R"({"details":[{"standardWord":"pear","status":1},{"standardWord":"pear","status":0}]})",
         {2, 1, 2}},
        {"status null or missing", R"({"details":[{"standardWord":"apple","status":null},{"standardWord":"pear"}]})",
         {2, 2, 2}},
        {"a whole real is an integer", R"({"details":[{"standardWord":"apple","status":1.0}]})", {1, 2, 2}},
        {"an unmatched bad status is not read", R"({"details":[{"standardWord":"fig","status":"x"}]})", {2, 2, 2}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const auto state = readDictationCheckResult(kStoredWords, each.reply);
        EXPECT_EQ(statusesOf(state), each.statuses);
        // An ASSERT, because the next line indexes the list. That line also shows that the word's
        // own fields come through beside the verdict.
        ASSERT_EQ(state.wordList.size(), 3u);
        EXPECT_EQ(state.wordList[0].word.chinese, QStringList{QStringLiteral("苹果")});
    }
}

TEST(ReadDictationCheckResult, AHandOverThatHoldsNoCheckFails)
{
    const QString details = QStringLiteral(R"({"details":[{"standardWord":"apple","status":1}]})");
    struct Case
    {
        const char *name;
        // For both texts nullopt means that nothing was handed over, which differs from a text
        // that is present but empty. For the reply the two end the same way, as no check.
        std::optional<QString> words;
        std::optional<QString> reply;
        bool noCheck; // else malformed data
    };
    // The two texts are judged differently. Broken words are malformed data, while a reply that
    // cannot be used mostly counts as no check. The exception is a matched status of the wrong
    // type: "1" or 1.5 for apple is malformed, although 1.0 is accepted and a bad status under an
    // unknown name is skipped.
    const Case cases[] = {
        {"no words", std::nullopt, details, true},
        {"no reply", kStoredWords, std::nullopt, true},
        {"a plain-text reply", kStoredWords, QStringLiteral("apple 正确"), true},
        {"an empty reply", kStoredWords, QString(), true},
        {"a reply without details", kStoredWords, QStringLiteral(R"({"result":[]})"), true},
        {"empty details", kStoredWords, QStringLiteral(R"({"details":[]})"), true},
        {"a detail that is no object", kStoredWords, QStringLiteral(R"({"details":[1]})"), true},
        {"words that are not JSON", QStringLiteral("apple"), details, false},
        {"words that are no array", QStringLiteral(R"({"name":"apple"})"), details, false},
        {"a word that is no object", QStringLiteral(R"(["apple"])"), details, false},
        {"a word field of the wrong type", QStringLiteral(R"([{"name":5}])"), details, false},
        {"a matched status that is text", kStoredWords, QStringLiteral(R"({"details":[{"standardWord":"apple","status":"1"}]})"),
         false},
        {"a matched status with a fraction", kStoredWords,
         QStringLiteral(R"({"details":[{"standardWord":"apple","status":1.5}]})"), false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        try {
            readDictationCheckResult(each.words, each.reply);
            // Reached only when nothing was thrown, which is a failure for each row here.
            ADD_FAILURE() << "read";
        } catch (const DictationCheckResultException &error) {
            // The exception's type is the result under test: each handler checks that the row
            // expected its kind, and this one also pins the text carried by the exception.
            EXPECT_TRUE(each.noCheck);
            EXPECT_EQ(error.message(), QStringLiteral("暂无听写检查数据"));
        } catch (const platform::JsonTypeError &) {
            EXPECT_FALSE(each.noCheck);
        }
    }
}

// Answers the collect calls; holds or refuses them when told.
class CollectApi : public platform::HttpInterceptor
{
public:
    // Filled before any holding or refusing, so its size is the number of requests sent, whatever
    // became of them.
    std::vector<platform::HttpRequest> requests;
    // The body of a refusal. The HTTP status stays 200 even then; the refusal lies in the body's
    // own code and msg.
    std::optional<Json> refusal;
    std::shared_ptr<test::Deferred<bool>> held;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        // A copy of the shared pointer, so the deferred lives on across the suspension even if a
        // test resets `held` in the meantime.
        if (const auto hold = held) {
            auto waiting = hold->wait();
            co_await std::move(waiting);
        }
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = refusal.value_or(Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}});
        co_return response;
    }
};

class DictationCheckResultControllerTest : public ::testing::Test
{
protected:
    DictationCheckResultControllerTest()
    {
        // Storage has to exist before the two texts are written below, and these have to be
        // written before open(), which makes the controller read them. The file lies in the
        // fixture's temporary directory, so tests do not share it.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        client->addInterceptor(api);
        WordbookStudyStorage::setDictationResultWords(kStoredWords);
        WordbookStudyStorage::setDictationResultOrc(
            QStringLiteral(R"({"details":[{"standardWord":"apple","status":1},{"standardWord":"pear","status":0}]})"));
    }
    ~DictationCheckResultControllerTest() override
    {
        // Taken down from the user to the used: the subscription, then the container with the
        // controller in it, and only then the global toast and storage state that the controller
        // works with.
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // The subscription keeps the provider in use while the test works with the returned reference,
    // which belongs to the container. The wait ends on a value or an error alike, so the caller
    // has to check which one came.
    DictationCheckResultController &open()
    {
        subscription = container->listen(dictationCheckResultControllerProvider, [](const ResultState &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return container->read(dictationCheckResultControllerProvider.notifier());
    }
    ResultState state() { return container->read(dictationCheckResultControllerProvider); }
    // An empty optional means that the word carries no mark at all, which is distinct from a
    // stored 0. Call it only when the state has a value.
    std::vector<std::optional<qint64>> marks()
    {
        std::vector<std::optional<qint64>> out;
        // Held in a local because the loop refers into it; looping over a temporary state's list
        // would leave that reference dangling.
        const ResultState now = state();
        for (const auto &item : now.value().wordList)
            out.push_back(item.word.collectStatus);
        return out;
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }

    QTemporaryDir dir;
    std::shared_ptr<CollectApi> api = std::make_shared<CollectApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    // The override puts the repository over the scripted client under the controller. The members
    // build on one another in the order of declaration: client, repository, container.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<ResultState> subscription;
};

TEST_F(DictationCheckResultControllerTest, CollectChangesTheMarkOnlyAfterTheServerTookIt)
{
    DictationCheckResultController &controller = open();
    ASSERT_TRUE(state().hasValue());
    EXPECT_EQ(statusesOf(state().value()), (std::vector<qint64>{1, 0, 2}));

    // Makes the next request stop inside the interceptor, which opens a window in which the mark
    // and a second tap can be looked at.
    api->held = std::make_shared<test::Deferred<bool>>();
    auto adding = controller.collectWord(0);
    // Only once the interceptor is waiting is the first request certainly under way; before that
    // the checks below would prove nothing.
    ASSERT_TRUE(test::runUntil([&] { return api->held->isWaitedOn(); }));
    EXPECT_EQ(marks()[0], std::nullopt) << "shown before the server answered";
    // A second tap while the request runs sends nothing.
    EXPECT_FALSE(test::await(controller.collectWord(0)));
    EXPECT_EQ(api->requests.size(), 1u);
    // Lets the first request finish. Only now may apple's mark go from none to 1.
    api->held->resolve(true);
    EXPECT_TRUE(test::await(std::move(adding)));
    api->held.reset();
    EXPECT_EQ(marks()[0], 1);
    EXPECT_EQ(api->requests.back().path, QStringLiteral("userCollectWordV2/addCollectWord"));
    // The id sent is the word's autoId, 5 for apple. std::get throws if the body is not held as
    // Json.
    EXPECT_EQ(std::get<Json>(api->requests.back().body), (Json{{"wordsBasicId", 5}}));

    // The current mark picks the direction: pear starts at 1, so the same call takes the cancel
    // path and leaves 0, not an empty mark.
    EXPECT_TRUE(test::await(controller.collectWord(1)));
    EXPECT_EQ(api->requests.back().path, QStringLiteral("userCollectWordV2/cancelCollectWord"));
    EXPECT_EQ(marks()[1], 0);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(DictationCheckResultControllerTest, NothingIsSentForAWordWithoutIdOrOutsideTheList)
{
    DictationCheckResultController &controller = open();
    // Index 2 is kiwi, which has no id; -1 and 3 lie just outside the valid range of 0 to 2.
    for (const int index : {2, -1, 3})
        EXPECT_FALSE(test::await(controller.collectWord(index))) << index;
    EXPECT_TRUE(api->requests.empty());
}

TEST_F(DictationCheckResultControllerTest, ARefusedCollectKeepsTheMarkAndIsToasted)
{
    struct Case
    {
        const char *name;
        Json refusal;
        QString toast;
    };
    // The server's own message is shown when there is one; an empty one is replaced by a general
    // text.
    const Case cases[] = {
        {"with a message", Json{{"code", 500}, {"msg", "收藏失败"}, {"data", nullptr}}, QStringLiteral("收藏失败")},
        {"without one", Json{{"code", 500}, {"msg", ""}, {"data", nullptr}}, QStringLiteral("加载失败")},
    };
    // One controller serves both rows, so the second also shows that a refusal does not leave the
    // word locked as if its request still ran.
    DictationCheckResultController &controller = open();
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Clears the previous row's toast, so the list compared below holds only this one's.
        core::AppToast::resetForTests();
        api->refusal = each.refusal;
        EXPECT_FALSE(test::await(controller.collectWord(1)));
        EXPECT_EQ(marks()[1], 1);
        EXPECT_EQ(toasts(), QStringList{each.toast});
    }
    // The word takes taps again.
    api->refusal.reset();
    // With the refusal gone the same tap goes through, and pear's mark moves from 1 to 0.
    EXPECT_TRUE(test::await(controller.collectWord(1)));
    EXPECT_EQ(marks()[1], 0);
}

TEST_F(DictationCheckResultControllerTest, ClearingRemovesBothKeysAndTheNextOpenFails)
{
    open().clearStorage();
    EXPECT_FALSE(WordbookStudyStorage::dictationResultWords());
    EXPECT_FALSE(WordbookStudyStorage::dictationResultOrc());
    // The provider must be let go and pending work run before it is opened again; otherwise the
    // second open() could meet the state read before the clearing.
    subscription = {};
    movra::test::processPending();
    open();
    ASSERT_TRUE(state().hasError());
    // Rethrown to check its type: cleared storage has to count as no check, not as malformed data.
    EXPECT_THROW(std::rethrow_exception(state().error()), DictationCheckResultException);
}

// Made in an engine's container, the page object reads the stored check before
// the view's bindings run: the first value they see is the data (else the
// page would build its loading view first and throw it away).
TEST_F(DictationCheckResultControllerTest, AViewsFirstBindingsSeeTheStoredCheck)
{
    // Declared in the test's body, so the engine is gone before the fixture takes down the
    // container it was given.
    QQmlEngine engine;
    registerWordDictationQml(engine, *container);
    QQmlComponent component(&engine);
    // Each run of the `count` binding notes whether the state had a value at that moment. The push
    // changes the array in place and signals nothing, so the noting does not itself make the
    // binding run again.
    component.setData("import QtQml\nimport Movra.Features.Wordbook.WordDictation\n"
                      "QtObject {\n"
                      "    property var seen: []\n"
                      "    property DictationCheckResultPageModel model: DictationCheckResultPageModel {}\n"
                      "    property int count: { seen.push(model.state.hasValue); return model.words.count }\n"
                      "}",
                      QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    // A single true means one run, with the data already there. Had the view seen the loading
    // state first, the list would be false and then true.
    EXPECT_EQ(view->property("seen").toList(), (QVariantList{true}));
    EXPECT_EQ(view->property("count").toInt(), 3);
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
