// The exercise summary's controller over a scripted server: what the
// hand-over lists and counts, which end-status request it makes and how the
// answer is laid over the stored marks; the two toggles with their
// requests, a refusal (old status back, toasted), a second tap while a
// request runs and the rows that take no tap; "我知道了" clearing the keys.

#include "features/wordbook/complete_exercise/complete_exercise_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "tests/platform/state/deferred.h"

#include "core/logger/app_log_collector.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/route_uri.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace movra::features::wordbook::complete_exercise {
namespace {

using platform::Json;
using State = platform::AsyncValue<CompleteExerciseState>;

// Records every request; answers end maps with `endMap`, refuses the paths
// in `refused` with a failed envelope and holds the next request of `hold`.
class SummaryApi : public platform::HttpInterceptor
{
public:
    // Filled before a request is held or refused, so a test can count a request that has no answer
    // yet.
    std::vector<platform::HttpRequest> requests;
    Json endMap = Json::object();
    // Parts of paths, matched by containment. A path stays refused until the test clears the set.
    std::set<QString> refused;
    // Also part of a path. It is emptied by the first request that matches, so a further request
    // to the same path would be answered at once and show up as a second one.
    QString hold;
    // Null until a request has been held. The test resolves it to let that request go on to its
    // answer.
    std::shared_ptr<movra::test::Deferred<bool>> held;

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        // Copied before the first suspension, so the record does not depend on how long the
        // caller's request lives.
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        const QString path = request.path;
        if (!hold.isEmpty() && path.contains(hold)) {
            hold.clear();
            // A new Deferred for every held request, as one that was resolved earlier could not
            // hold anything back.
            held = std::make_shared<movra::test::Deferred<bool>>();
            auto waiting = held->wait();
            co_await std::move(waiting);
        }
        // Runs after the wait, so a held request is answered by what refused and endMap contain
        // when it is released.
        const bool refuse = std::any_of(refused.begin(), refused.end(), [&](const QString &p) { return path.contains(p); });
        // The refusal sits in the envelope: the HTTP status stays 200 and only code and msg tell
        // of the failure. It is tested first, so it would win over an end map for the same path.
        if (refuse)
            response.data = Json{{"code", 500}, {"msg", "操作太频繁"}, {"data", nullptr}};
        else if (path.contains(QStringLiteral("EndIdMap")))
            response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", endMap}};
        else
            response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        co_return response;
    }

    // Returns copies in the order the requests were made; path may be any part of the address.
    std::vector<platform::HttpRequest> to(const QString &path) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests)
            if (request.path.contains(path))
                found.push_back(request);
        return found;
    }
};

// Three ids (the last no number) over three stored words from the selection,
// the second in the wrong-word book, the third outside the id set.
const QStringList kIds{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13a")};
// The words differ on purpose. apple has no wrongStatus at all, pear has both marks and two
// translations of which only the first is shown, and plum has neither mark and stays out of the
// list because its id is handed over as 13a.
const char *kSelectionWords = R"([
  {"autoId": 11, "name": "apple", "chinese": ["苹果"], "collectStatus": 0},
  {"autoId": 12, "name": "pear", "chinese": ["梨", "梨子"], "collectStatus": 1, "wrongStatus": 1},
  {"autoId": 13, "name": "plum", "chinese": ["李子"]}
])";

// Runs the controller with a real repository and HTTP client, and only the interceptor below them
// is scripted. A test hands over words through storage, calls open(), and then reads the state or
// taps through controller().
class CompleteExerciseControllerTest : public ::testing::Test
{
protected:
    CompleteExerciseControllerTest()
    {
        // Storage is process-wide, so every test starts it on a file in its own temporary folder
        // and the destructor resets it.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        client->addInterceptor(api);
        // The defaults describe a unit of a book, the source for which the controller asks the end
        // statuses with book, course and word type.
        params.selectType = 2;
        params.bookId = 101;
        params.bookType = 1;
        params.courseId = 1015;
        params.wordsType = 1;
        params.showKnow = 2;
        params.times = QStringLiteral("1分5秒");
    }
    ~CompleteExerciseControllerTest() override
    {
        // The listener is dropped first, while the storage that the controller works with is still
        // set up.
        subscription = {};
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Has to come before open(), because the controller reads both keys when its state is built.
    void handOver(const QStringList &ids, const QString &words)
    {
        WordbookStudyStorage::setStudyWordIds(ids);
        WordbookStudyStorage::setStudyWords(words);
    }
    // Builds the state and waits until it is no longer loading. A failed load gives back an empty
    // state, so a test that expects an empty list has to check hasValue() as well.
    CompleteExerciseState open()
    {
        // The callback is empty because only the subscription matters: it keeps the provider in
        // use while the test taps and reads.
        subscription = container->listen(completeExerciseControllerProvider(params), [](const State &) {});
        EXPECT_TRUE(movra::test::runUntil([&] { return !state().isLoading(); }));
        return state().hasValue() ? state().value() : CompleteExerciseState{};
    }
    // Found through params, like the state. Changing params after open() would address another
    // provider.
    CompleteExerciseController &controller()
    {
        return container->read(completeExerciseControllerProvider(params).notifier());
    }
    State state() { return container->read(completeExerciseControllerProvider(params)); }
    const CompleteExerciseWordBean &word(std::size_t index) { return state().value().words.at(index); }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }

    QTemporaryDir dir;
    std::shared_ptr<SummaryApi> api = std::make_shared<SummaryApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    // The override puts the repository over the scripted client in place of the app's own. The
    // chain runs from api to client to repository to container, in the order of declaration.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    // Declared after the container and so destroyed before it, even if a test ends early.
    platform::Subscription<State> subscription;
    router::CompleteExerciseParams params;
};

struct ListedWord
{
    qint64 id;
    const char *word;
    const char *translate;
    qint64 collect;
    qint64 wrong;
    // Only the fast-learning case sets this; the other rows leave it at 0, which the test treats
    // like an absent isknow.
    qint64 know = 0;
};

struct HandOverCase
{
    const char *name;
    // Applied to the unit parameters that the loop sets afresh, so a case names only what differs.
    std::function<void(router::CompleteExerciseParams &)> route;
    QStringList ids;
    const char *words;
    QStringList checked;
    Json endMap;
    // Counts the ids handed over, not the words listed: the first case has 3 here and two rows.
    qint64 num;
    std::vector<ListedWord> listed;
    // The end-status request: path and body, or none.
    const char *path;
    // Null next to a path means that the body is not compared; null together with the path means
    // that no request may be made.
    const char *body;
};

TEST_F(CompleteExerciseControllerTest, TheHandOverAndTheEndStatusesMakeTheList)
{
    // Changes nothing, as the loop's starting parameters already describe a unit.
    const auto unit = [](router::CompleteExerciseParams &) {};
    // Compared as text with the dumped body, so the order of the keys and the missing spaces
    // count.
    const char *unitBody = R"({"bookId":101,"courseId":1015,"wordsType":1})";
    // Two cases in figures. With 12, x and 11 checked at home the body lists 12 and 11: the order
    // is kept and the entry that is no number is dropped. Its answer holds only wrongStatus 0 for
    // 12, so pear changes from 1, 1 to 1, 0 and apple keeps its marks. In the last case the
    // request succeeds, but the key eleven cannot be an id, so the answer is given up and the
    // stored marks stay.
    const std::vector<HandOverCase> cases = {
        {"an id that is no number still counts; words outside the ids are not listed", unit, kIds, kSelectionWords,
         {}, Json::object(), 3, {{11, "apple", "苹果", 0, 0}, {12, "pear", "梨", 1, 1}},
         "bookV2/getBookUnitFastQuestionsEndIdMap", unitBody},
        {"an entry with only collectStatus keeps the stored wrong mark", unit, kIds, kSelectionWords, {},
         Json{{"11", {{"collectStatus", 1}}}, {"12", {{"collectStatus", 0}, {"wrongStatus", 1}}}}, 3,
         {{11, "apple", "苹果", 1, 0}, {12, "pear", "梨", 0, 1}}, "bookV2/getBookUnitFastQuestionsEndIdMap", unitBody},
        {"a scene source asks nothing and shows the stored marks",
         [](auto &p) { p.selectType = 15; }, kIds, kSelectionWords, {}, Json{{"11", {{"collectStatus", 1}}}}, 3,
         {{11, "apple", "苹果", 0, 0}, {12, "pear", "梨", 1, 1}}, nullptr, nullptr},
        {"words checked at home ask for their own map, whatever the source",
         [](auto &p) { p.navType = router::WordbookEntrySource::home; }, kIds, kSelectionWords,
         {QStringLiteral("12"), QStringLiteral("x"), QStringLiteral("11")}, Json{{"12", {{"wrongStatus", 0}}}}, 3,
         {{11, "apple", "苹果", 0, 0}, {12, "pear", "梨", 1, 0}}, "bookUnit/selectWordsEndIdMap",
         R"({"wordsBasicIdList":[12,11]})"},
        {"fast learning's cards", [](auto &p) { p.selectType = 16; p.showKnow = 1; },
         {QStringLiteral("7"), QStringLiteral("8")},
         R"([{"isknow": 2, "collectStatus": 1, "wordBasicId": 7, "wordName": "cat", "wordTranslateList": ["猫"]},
             {"isknow": 1, "collectStatus": 0, "wordBasicId": 8, "wordName": "dog", "wordTranslateList": []}])",
         {}, Json{{"8", {{"wrongStatus", 1}}}}, 2, {{7, "cat", "猫", 1, 0, 2}, {8, "dog", "", 0, 1, 1}},
         "userMasterWord/getUserMasterFastQuestionsEndIdMap", nullptr},
        {"an unreadable word list lists nothing", unit, kIds, R"([{"autoId": 11, "chinese": "苹果"}])", {},
         Json::object(), 3, {}, "bookV2/getBookUnitFastQuestionsEndIdMap", unitBody},
        {"nothing handed over", unit, {}, "", {}, Json::object(), 0, {}, "bookV2/getBookUnitFastQuestionsEndIdMap",
         unitBody},
        {"a failed end map keeps the stored marks", unit, kIds, kSelectionWords, {}, Json{{"eleven", Json::object()}},
         3, {{11, "apple", "苹果", 0, 0}, {12, "pear", "梨", 1, 1}}, "bookV2/getBookUnitFastQuestionsEndIdMap",
         unitBody},
    };
    for (const HandOverCase &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one api object, so the requests of the case before must go or the count
        // of one below would be wrong.
        api->requests.clear();
        api->endMap = c.endMap;
        // Starts from an empty record, so that home as the entry or source 16 from an earlier case
        // cannot leak into the next.
        params = {};
        params.selectType = 2;
        params.bookId = 101;
        params.courseId = 1015;
        params.wordsType = 1;
        params.showKnow = 2;
        c.route(params);
        handOver(c.ids, QString::fromUtf8(c.words));
        // Written for every case, also with an empty list, because ids left from the home case
        // would change which map is asked for.
        WordbookStudyStorage::setCheckedWordIds(c.checked);
        const CompleteExerciseState shown = open();
        // An error would give the same empty list as the cases with nothing to show, so the state
        // itself is checked first.
        ASSERT_TRUE(state().hasValue());
        EXPECT_EQ(shown.num, c.num);
        EXPECT_EQ(shown.showKnow, params.showKnow);
        // Fatal, because the loop below indexes both lists by the same number.
        ASSERT_EQ(shown.words.size(), c.listed.size());
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            const CompleteExerciseWordBean &w = shown.words[i];
            EXPECT_EQ(w.wordId(), c.listed[i].id);
            EXPECT_EQ(w.displayWord(), QString::fromUtf8(c.listed[i].word));
            EXPECT_EQ(w.firstTranslate(), QString::fromUtf8(c.listed[i].translate));
            // An absent mark and a 0 count as the same here; apple, for one, is stored without a
            // wrongStatus.
            EXPECT_EQ(w.collectStatus.value_or(0), c.listed[i].collect) << w.wordId();
            EXPECT_EQ(w.wrongStatus.value_or(0), c.listed[i].wrong) << w.wordId();
            EXPECT_EQ(w.isknow.value_or(0), c.listed[i].know);
        }
        if (!c.path) {
            EXPECT_TRUE(api->requests.empty());
        } else {
            ASSERT_EQ(api->requests.size(), 1u);
            // Only the beginning is compared, which leaves room for anything that follows the
            // path.
            EXPECT_TRUE(api->requests[0].path.startsWith(QString::fromUtf8(c.path))) << api->requests[0].path.toStdString();
            if (c.body) {
                EXPECT_EQ(api->requests[0].jsonBody()->dump(), c.body);
            }
        }
        // Several cases have equal params and therefore the same provider. Dropping the listener
        // and running the pending work lets the next open() read the new hand-over instead of
        // finding the old state.
        subscription = {};
        movra::test::processPending();
    }
}

TEST_F(CompleteExerciseControllerTest, FailuresOfTheHandOverAndTheEndMapAreLogged)
{
    // Has to exist before open(), as both messages are written while the state is built.
    core::ScopedAppLogCapture log;
    params.selectType = 15;
    handOver(kIds, QStringLiteral("{not json"));
    const CompleteExerciseState shown = open();
    // The ids are stored apart from the words, so the count survives a word list that cannot be
    // read.
    EXPECT_EQ(shown.num, 3);
    EXPECT_TRUE(shown.words.empty());
    const QString lines = log.messages().join(u'\n');
    // Checks the fixed beginning only; what follows is the parser's own text.
    EXPECT_TRUE(lines.contains(QStringLiteral("CompleteExerciseController 解码 wordsList 失败: "))) << lines.toStdString();
    // Both messages come from a single open(): the failed decoding does not stop the end-status
    // step, and a source without such a request is logged without turning the state into an error.
    EXPECT_TRUE(lines.contains(QStringLiteral("CompleteExerciseController 获取结束状态失败: 未支持的练习完成 selectType: 15")))
        << lines.toStdString();
}

struct ToggleCase
{
    const char *name;
    CompleteExerciseController::Mark mark;
    // A row of the list as shown: 0 is apple with no mark set, 1 is pear with both marks set. That
    // gives every toggle one row for switching on and one for switching off.
    std::size_t index;
    const char *path;
    const char *body;
    // A pointer to the member that the toggle changes, so one test body can check either mark.
    std::optional<qint64> CompleteExerciseWordBean::*field;
    // The stored status, 0 or 1. After a toggle that was taken the tests expect 1 - before.
    qint64 before;
};

// The bodies are not alike: adding to the wrong-word book sends a list of ids, while the other
// three send a single id.
const std::vector<ToggleCase> kToggles = {
    {"into the wrong-word book", CompleteExerciseController::Mark::wrong, 0, "userWrongWord/addUserWrongWord",
     R"({"wordsBasicIdList":[11]})", &CompleteExerciseWordBean::wrongStatus, 0},
    {"out of the wrong-word book", CompleteExerciseController::Mark::wrong, 1, "userWrongWord/cancelUserWrongWord",
     R"({"wordsBasicId":12})", &CompleteExerciseWordBean::wrongStatus, 1},
    {"collected", CompleteExerciseController::Mark::collect, 0, "userCollectWordV2/addCollectWord",
     R"({"wordsBasicId":11})", &CompleteExerciseWordBean::collectStatus, 0},
    {"uncollected", CompleteExerciseController::Mark::collect, 1, "userCollectWordV2/cancelCollectWord",
     R"({"wordsBasicId":12})", &CompleteExerciseWordBean::collectStatus, 1},
};

// Not a coroutine itself: it hands on the controller's task, so nothing here has to outlive the
// call.
QCoro::Task<bool> toggleOf(CompleteExerciseController &controller, const ToggleCase &c)
{
    return c.mark == CompleteExerciseController::Mark::wrong ? controller.toggleWrong(static_cast<int>(c.index))
                                                             : controller.toggleCollect(static_cast<int>(c.index));
}

TEST_F(CompleteExerciseControllerTest, AToggleShowsAtOnceAndASecondTapWaitsForItsRequest)
{
    // Once is enough for all rounds, as the hand-over lies in storage and not in the container.
    handOver(kIds, QString::fromUtf8(kSelectionWords));
    for (const ToggleCase &c : kToggles) {
        SCOPED_TRACE(c.name);
        // A new container builds the state again from the stored words, so no round sees the marks
        // that an earlier one changed.
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        open();
        // Opening has already asked for the end statuses; from here on only the toggle's requests
        // are counted.
        api->requests.clear();
        api->hold = QString::fromUtf8(c.path);
        bool done = false;
        bool taken = false;
        // The coroutine reaches its captures through the lambda object, so the lambda needs a name
        // and must live until the task is done; calling a temporary one would leave it with
        // dangling captures.
        auto first = [&]() -> QCoro::Task<void> { taken = co_await toggleOf(controller(), c); done = true; };
        first();
        // Waits until the request is really held; only then is the state between the tap and the
        // answer on view.
        ASSERT_TRUE(movra::test::runUntil([&] { return api->held && api->held->isWaitedOn(); }));
        // For apple this is 1 - 0 = 1, for pear 1 - 1 = 0.
        EXPECT_EQ((word(c.index).*c.field).value_or(0), 1 - c.before) << "shown before the answer";
        // A second tap of the same kind while the request runs changes nothing.
        bool second = true;
        // second starts as true, so the check below passes only if the second tap has really come
        // back with false while the first is still held.
        auto again = [&]() -> QCoro::Task<void> { second = co_await toggleOf(controller(), c); };
        again();
        movra::test::processPending();
        EXPECT_FALSE(second);
        EXPECT_EQ((word(c.index).*c.field).value_or(0), 1 - c.before);
        // The second tap must not have reached the server either. The count is fatal because the
        // next line uses the first entry.
        ASSERT_EQ(api->to(QString::fromUtf8(c.path)).size(), 1u);
        EXPECT_EQ(api->to(QString::fromUtf8(c.path))[0].jsonBody()->dump(), c.body);

        api->held->resolve(true);
        ASSERT_TRUE(movra::test::runUntil([&] { return done; }));
        EXPECT_TRUE(taken);
        EXPECT_EQ((word(c.index).*c.field).value_or(0), 1 - c.before);
        EXPECT_TRUE(toasts().isEmpty());
        // Without this the wait in the next round could be met by the old Deferred before the new
        // request is held.
        api->held.reset();
        subscription = {};
        movra::test::processPending();
    }
}

TEST_F(CompleteExerciseControllerTest, ARefusedToggleShowsTheOldStatusAndIsToasted)
{
    handOver(kIds, QString::fromUtf8(kSelectionWords));
    for (const ToggleCase &c : kToggles) {
        SCOPED_TRACE(c.name);
        // The pending toasts are compared as a whole list, so those of the round before have to
        // go.
        core::AppToast::resetForTests();
        core::ScopedAppLogCapture log;
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        open();
        // Set after open(), and only for this toggle's path; the first tap is refused and the set
        // is cleared before the second.
        api->refused = {QString::fromUtf8(c.path)};
        // The mark that is not being toggled. A roll-back must leave it alone, which a swap of the
        // whole word could miss.
        const auto other = c.mark == CompleteExerciseController::Mark::wrong ? &CompleteExerciseWordBean::collectStatus
                                                                              : &CompleteExerciseWordBean::wrongStatus;
        // Kept as an optional, so a mark that was absent must still be absent afterwards and not
        // turned into 0.
        const std::optional<qint64> otherBefore = word(c.index).*other;
        // Empty while the tap is running, which lets the wait below tell a refusal from a tap that
        // has not finished.
        std::optional<bool> taken;
        auto tap = [&]() -> QCoro::Task<void> { taken = co_await toggleOf(controller(), c); };
        tap();
        ASSERT_TRUE(movra::test::runUntil([&] { return taken.has_value(); }));
        EXPECT_FALSE(*taken);
        EXPECT_EQ((word(c.index).*c.field).value_or(0), c.before);
        EXPECT_EQ(word(c.index).*other, otherBefore);
        // The text is the msg of the failed envelope, shown as it is, and exactly once.
        EXPECT_EQ(toasts(), QStringList{QStringLiteral("操作太频繁")});
        const QString where = c.mark == CompleteExerciseController::Mark::wrong
                                  ? QStringLiteral("CompleteExerciseController.toggleWrong 失败: ")
                                  : QStringLiteral("CompleteExerciseController.toggleCollect 失败: ");
        EXPECT_TRUE(log.messages().join(u'\n').contains(where));
        // The word takes the next tap again.
        api->refused.clear();
        // Emptied again, or the next wait would end at once on the result of the first tap.
        taken.reset();
        tap();
        ASSERT_TRUE(movra::test::runUntil([&] { return taken.has_value(); }));
        EXPECT_TRUE(*taken);
        // A tap that is taken now shows that the failure also ended the running mark that turns
        // away second taps.
        EXPECT_EQ((word(c.index).*c.field).value_or(0), 1 - c.before);
        subscription = {};
        movra::test::processPending();
    }
}

TEST_F(CompleteExerciseControllerTest, RowsWithoutAnIdAndIndexesOutsideTheListTakeNoTap)
{
    // The first word has no autoId and counts as id 0. The id 0 is handed over as well, so the row
    // is listed and can be tapped, though there is no id to send.
    handOver({QStringLiteral("0"), QStringLiteral("11")},
             QStringLiteral(R"([{"name": "mystery", "chinese": ["谜"]}, {"autoId": 11, "name": "apple"}])"));
    const CompleteExerciseState before = open();
    ASSERT_EQ(before.words.size(), 2u);
    api->requests.clear();
    std::vector<bool> results;
    auto tap = [&](bool wrong, int index) -> QCoro::Task<void> {
        // wrong and index are parameters, so the coroutine has its own copies and each call keeps
        // its own values.
        auto toggling = wrong ? controller().toggleWrong(index) : controller().toggleCollect(index);
        results.push_back(co_await std::move(toggling));
    };
    // 0 is the row without an id; -1 and 2 lie just outside the list of two rows.
    for (const int index : {0, -1, 2}) {
        tap(true, index);
        tap(false, index);
    }
    movra::test::processPending();
    // Three indexes with two toggles each make six. The size counts too: a tap that had not
    // finished would leave the list shorter.
    EXPECT_EQ(results, std::vector<bool>(6, false));
    EXPECT_TRUE(api->requests.empty());
    // The whole state is compared, so a mark that was shown before the tap was turned down would
    // be noticed.
    EXPECT_EQ(state().value(), before);
}

TEST_F(CompleteExerciseControllerTest, HandleCompleteClearsTheHandOverOnly)
{
    handOver(kIds, QString::fromUtf8(kSelectionWords));
    // Belongs to the words checked at home and not to this hand-over, so it must still be there at
    // the end.
    WordbookStudyStorage::setCheckedWordIds({QStringLiteral("11")});
    core::AppStorage::setString(QString::fromUtf8(WordbookStudyStorage::kWordDetailList), QStringLiteral("[]"));
    open();
    // Nothing is awaited, so the keys have to be gone as soon as the call returns.
    controller().handleComplete();
    EXPECT_FALSE(WordbookStudyStorage::studyWordIds());
    EXPECT_FALSE(WordbookStudyStorage::studyWords());
    EXPECT_FALSE(core::AppStorage::getString(QString::fromUtf8(WordbookStudyStorage::kWordDetailList)));
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), QStringList{QStringLiteral("11")});
}

TEST(CompleteExerciseParamsTest, TheAddressAtItsDefaultsAndAPlanWithoutBook)
{
    router::CompleteExerciseParams defaults;
    defaults.selectType = 2;
    // Source, book and type are written even when they are 0; the other fields are left out at
    // their defaults.
    EXPECT_EQ(defaults.toLocation(router::CompleteExerciseParams::path()),
              QStringLiteral("/wordbook/complete-exercise?selectType=2&bookId=0&bookType=0"));
    router::CompleteExerciseParams full = defaults;
    full.courseId = 3;
    full.reviewDay = QStringLiteral("2026-01-02");
    full.navType = router::WordbookEntrySource::home;
    full.showKnow = 2;
    full.times = QStringLiteral("2分3秒");
    // Goes through the real address text, so the characters in times have to be escaped and read
    // back as the same 2分3秒.
    const platform::QueryParameters query =
        platform::RouteUri::parse(full.toLocation(router::CompleteExerciseParams::path())).queryParameters();
    EXPECT_EQ(router::CompleteExerciseParams::fromQuery(query), full);

    // Source 7 with a bookType but no bookId, so the book is the first thing the reader can miss.
    platform::QueryParameters plan{{QStringLiteral("selectType"), QStringLiteral("7")},
                                   {QStringLiteral("bookType"), QStringLiteral("1")}};
    try {
        router::CompleteExerciseParams::fromQuery(plan);
        // Reached only if the reader accepts the query; the message is compared only when it
        // throws.
        ADD_FAILURE() << "a plan without its book opened";
    } catch (const router::RouteFormatError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("缺少或无效的必传路由参数：bookId"));
    }
}

} // namespace
} // namespace movra::features::wordbook::complete_exercise
