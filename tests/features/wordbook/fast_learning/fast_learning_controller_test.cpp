// The fast-learning controller over a scripted API and the real progress
// service: opening at an index, answers and their guard, the detail load
// and its generation, the study clock on the fake clock, the summary's
// parameters and hand-over, the progress rule per source, the flush, the
// word flags and the display settings.

#include "features/wordbook/fast_learning/fast_learning_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace movra::features::wordbook::fast_learning {
namespace {

using platform::Json;
using State = platform::AsyncValue<FastLearningState>;
using namespace std::chrono_literals;

// Builds one list card. An empty optional leaves the key out altogether instead of sending 0 or
// null, which is how the flag test gets a card with no mark. The card arrives with isknow 2, so a
// controller that kept the server's value would fail the opening test, which expects 0.
Json fastCard(qint64 id, std::optional<qint64> collect = 0, std::optional<qint64> master = 0)
{
    Json card{{"wordBasicId", id}, {"wordName", "w" + std::to_string(id)}, {"isknow", 2}};
    if (collect)
        card["collectStatus"] = *collect;
    if (master)
        card["masterStatus"] = *master;
    return card;
}

// The cards of every list, a detail per word id, the marks and progress
// sends (refused or held when told); records every request.
class FastApi : public platform::HttpInterceptor
{
public:
    // Filled before any hold or refusal, so a request that is still waiting is already counted.
    std::vector<platform::HttpRequest> requests;
    Json cards = Json::array();
    // While set, each detail request waits on a Deferred of its own, queued in heldDetails in the
    // order asked.
    bool holdDetails = false;
    bool refuseDetail = false;
    bool refuseMarks = false;
    bool refuseProgress = false;
    std::deque<std::shared_ptr<test::Deferred<bool>>> heldDetails;
    // Unlike the details, marks and lists share one Deferred each; a null pointer means the
    // request is answered at once.
    std::shared_ptr<test::Deferred<bool>> heldMark;
    std::shared_ptr<test::Deferred<bool>> heldList;

    // Every path ends in a response, so no request needs a real server. The branch is chosen by a
    // part of the path, and whatever matches neither list, detail nor mark counts as a progress
    // send. A refusal is a 500 in the body's code while the HTTP status stays 200.
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // The answer for marks and progress unless they are refused; the list and detail branches
        // replace it.
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        const QString path = request.path;
        if (path.contains(QStringLiteral("FastQuestionsList"))) {
            // The local copy keeps the Deferred alive while the coroutine is suspended, even if a
            // test resets or replaces the member meanwhile.
            if (const auto held = heldList) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            // Built after the wait, so a held list returns the cards as they are on release, not
            // as they were when asked.
            response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", cards}};
        } else if (path.contains(QStringLiteral("Detail"))) {
            if (holdDetails) {
                auto held = std::make_shared<test::Deferred<bool>>();
                heldDetails.push_back(held);
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            const Json *body = request.jsonBody();
            // The asked word id is echoed as autoId, which lets a test tell whose detail was
            // applied. A request without a JSON body gets 0.
            const qint64 id = body ? body->value("wordsBasicId", qint64(0)) : 0;
            // Read after the hold, so a test may still decide on a refusal while the request
            // waits.
            response.data = refuseDetail
                                ? Json{{"code", 500}, {"msg", "详情失败"}, {"data", nullptr}}
                                : Json{{"code", 200},
                                       {"msg", "ok"},
                                       {"data", {{"data", Json::array({{{"autoId", id}, {"name", "detail"}}})}}}};
        } else if (path.contains(QStringLiteral("Collect")) || path.contains(QStringLiteral("aster"))) {
            if (const auto held = heldMark) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            if (refuseMarks)
                response.data = Json{{"code", 500}, {"msg", "收藏失败"}, {"data", nullptr}};
        } else if (refuseProgress) {
            response.data = Json{{"code", 500}, {"msg", "稍后再试"}, {"data", nullptr}};
        }
        co_return response;
    }

    // Returns copies of the matching requests in the order sent. The match is by substring, so a
    // short part can cover several endpoints.
    std::vector<platform::HttpRequest> to(const QString &part) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.contains(part))
                found.push_back(request);
        }
        return found;
    }
};

// Wires a real repository and a real progress service to FastApi and the fake clock. A test sets
// params and cards, calls open(), then acts through controller() and checks value(), the recorded
// requests and the pending progress. A test with several cases calls restart() before each open().
class FastLearningControllerTest : public ::testing::Test
{
protected:
    // The members, the container among them, are already built when this body runs. That works
    // because the controller is first created in open(), after storage, cards and interceptor are
    // in place.
    FastLearningControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        setCards(10);
        client->addInterceptor(api);
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 101;
        params.wordsType = 1;
    }
    // The listener goes before its container, and the container before the storage is reset, since
    // disposing the controller can still send or store something.
    ~FastLearningControllerTest() override
    {
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Ids run from 1 without gaps, so the card at index i has id i + 1; the tests rely on this
    // when they turn a cursor into a word id.
    void setCards(int count)
    {
        api->cards = Json::array();
        for (int i = 1; i <= count; ++i)
            api->cards.push_back(fastCard(i));
    }

    FastLearningController &open()
    {
        subscription = container->listen(fastLearningControllerProvider(params), [](const State &) {});
        // Having a value is not enough: during a reload the state has one while loading is still
        // true.
        EXPECT_TRUE(test::runUntil([&] { return state().hasValue() && !value().loading; }));
        return controller();
    }
    FastLearningController &controller()
    {
        return container->read(fastLearningControllerProvider(params).notifier());
    }
    State state() { return container->read(fastLearningControllerProvider(params)); }
    FastLearningState value() { return state().value(); }

    // Answers the shown card, 2 for known and 1 for not known, and waits for the work behind it,
    // including a detail load. The result is true when a known answer ends the run on the last
    // card.
    bool answer(qint64 isKnow)
    {
        auto answering = controller().handleLearning(isKnow);
        return test::await(std::move(answering));
    }
    // Joins the ids of every key, so a word recorded under two keys would appear twice.
    std::vector<qint64> pendingIds() const
    {
        std::vector<qint64> ids;
        for (const auto &[key, keyIds] : progress->pending())
            ids.insert(ids.end(), keyIds.begin(), keyIds.end());
        return ids;
    }
    // Also runs as the initializer of the container member, so repository and progress must be
    // declared before it. Overriding the progress provider lets the tests look into the same
    // service the controller writes to.
    std::unique_ptr<platform::Container> makeContainer()
    {
        return std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress)}});
    }
    // Gives the next case a new controller and a new progress service. The new container comes
    // last because its override takes the progress pointer at that moment. The API, its recorded
    // requests, the storage and the clock carry over, so a case that counts requests has to clear
    // them.
    void restart()
    {
        subscription = {};
        container.reset();
        progress = std::make_shared<LearningProgressService>(
            repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
        container = makeContainer();
    }

    // Declared first and so destroyed last, after everything that may use the file in it.
    QTemporaryDir dir;
    platform::FakeClock clock;
    // Stands before the client, the service and the container, so the fake clock is in place while
    // they are built and until they are gone.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<FastApi> api = std::make_shared<FastApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    std::unique_ptr<platform::Container> container = makeContainer();
    platform::Subscription<State> subscription;
    // This is also the provider's argument: controller() and state() look up with its present
    // value, so a change belongs before open().
    router::FastLearningParams params;
};

// An index beyond the list falls back to the first card and is not clamped to the last: with ten
// cards, 12 gives cursor 0 and "1/10", while 3 gives "4/10".
TEST_F(FastLearningControllerTest, OpensAtTheIndexInsideTheListElseOnTheFirstCard)
{
    struct Case
    {
        qint64 index;
        int cursor;
        const char *progress;
    };
    for (const Case &c : {Case{3, 3, "4/10"}, Case{12, 0, "1/10"}}) {
        SCOPED_TRACE(c.index);
        params.index = c.index;
        restart();
        open();
        EXPECT_EQ(value().cursor.index, c.cursor);
        EXPECT_EQ(value().progressText(), QString::fromUtf8(c.progress));
        EXPECT_EQ(value().selectWordObject->wordBasicId, c.cursor + 1);
        EXPECT_EQ(value().learningType, FastLearningType::recognize);
        EXPECT_EQ(value().list[0].isknow, 0);
    }
}

// With two cards, the first known answer moves on and returns false. The second returns true and
// leaves the cursor at 1, as there is no card to move to.
TEST_F(FastLearningControllerTest, KnowMovesOnAndOnTheLastCardEndsTheRun)
{
    setCards(2);
    open();
    EXPECT_FALSE(answer(2));
    EXPECT_EQ(value().cursor.index, 1);
    EXPECT_EQ(value().wordsList, (std::vector<qint64>{1}));
    EXPECT_EQ(value().list[0].isknow, 2);
    // Exactly the shortest gap at which a second answer counts.
    clock.advance(500ms);
    EXPECT_TRUE(answer(2));
    EXPECT_EQ(value().cursor.index, 1);
    EXPECT_EQ(value().isKnow, 2);
    EXPECT_EQ(value().learnedOrReviewedWordIdList, (std::vector<qint64>{1, 2}));
    // handleNext on the last card does nothing.
    const auto before = value();
    controller().handleNext();
    EXPECT_EQ(value(), before);
}

// The limit is inclusive: 499 ms after the first answer is ignored, 500 ms counts. The return
// value is false either way, so the proof is in the number of detail requests, learned ids and
// pending ids.
TEST_F(FastLearningControllerTest, AnswersCloserThanHalfASecondCountOnce)
{
    struct Case
    {
        std::chrono::milliseconds gap;
        bool second;
    };
    for (const Case &c : {Case{300ms, false}, Case{499ms, false}, Case{500ms, true}, Case{600ms, true}}) {
        SCOPED_TRACE(c.gap.count());
        // No time passes between cases, so only a new controller keeps the last answer of one case
        // from blocking the first of the next.
        restart();
        api->requests.clear();
        open();
        EXPECT_FALSE(answer(1));
        clock.advance(c.gap);
        // The second answer is for another card, which shows that the guard goes by time and not
        // by word.
        controller().handleNext();
        EXPECT_FALSE(answer(1));
        EXPECT_EQ(api->to(QStringLiteral("Detail")).size(), c.second ? 2u : 1u);
        EXPECT_EQ(value().learnedOrReviewedWordIdList.size(), c.second ? 2u : 1u);
        EXPECT_EQ(pendingIds().size(), c.second ? 2u : 1u);
    }
}

TEST_F(FastLearningControllerTest, DontKnowShowsTheDetailAndAStaleDetailIsDropped)
{
    open();
    api->holdDetails = true;
    auto answering = controller().handleLearning(1);
    EXPECT_TRUE(test::runUntil([&] { return api->heldDetails.size() == 1; }));
    EXPECT_EQ(value().learningType, FastLearningType::detail);
    EXPECT_TRUE(value().loadingDetail);
    // Jumps to the fifth card while the first card's detail is still held, which makes that detail
    // stale.
    controller().toCurrentWord(4);
    api->heldDetails.front()->resolve(true);
    EXPECT_FALSE(test::await(std::move(answering)));
    EXPECT_EQ(value().learningType, FastLearningType::recognize);
    EXPECT_EQ(value().cursor.index, 4);
    EXPECT_FALSE(value().detailState);
    EXPECT_FALSE(value().loadingDetail);
    // Neither a "not known" answer nor a jump adds to wordsList.
    EXPECT_TRUE(value().wordsList.empty());

    // The same card's answer, while it still shows, is applied.
    api->holdDetails = false;
    clock.advance(500ms);
    EXPECT_FALSE(answer(1));
    ASSERT_TRUE(value().detailState);
    // The card at index 4 has id 5, so the detail belongs to the card now shown.
    EXPECT_EQ(value().detailState->selectWordObject->autoId, 5);
    EXPECT_FALSE(value().loadingDetail);
}

TEST_F(FastLearningControllerTest, AFailedDetailShowsItsTextAndTheRetryLoadsIt)
{
    open();
    api->refuseDetail = true;
    EXPECT_FALSE(answer(1));
    EXPECT_EQ(value().errorMessage, QStringLiteral("详情失败"));
    EXPECT_FALSE(value().detailState);
    // A failure stays on the detail view, where the error text and the retry belong, and does not
    // return to the question.
    EXPECT_EQ(value().learningType, FastLearningType::detail);
    api->refuseDetail = false;
    auto retrying = controller().retryDetail();
    // Runs without advancing the clock: the half-second guard on answers does not hold back a
    // retry.
    test::await(std::move(retrying));
    EXPECT_FALSE(value().errorMessage);
    ASSERT_TRUE(value().detailState);
    EXPECT_EQ(api->to(QStringLiteral("Detail")).size(), 2u);
}

TEST_F(FastLearningControllerTest, TheStudyClockCountsOnlyShownCards)
{
    EXPECT_EQ(FastLearningController::timesTextOf(7), QStringLiteral("00:07"));
    EXPECT_EQ(FastLearningController::timesTextOf(125), QStringLiteral("02:05"));
    // Minutes do not roll over into hours: 7500 seconds are 125 full minutes.
    EXPECT_EQ(FastLearningController::timesTextOf(7500), QStringLiteral("125:00"));

    open();
    clock.advance(7s);
    EXPECT_EQ(controller().studySeconds(), 7);
    EXPECT_EQ(controller().buildCompleteRoute()->times, QStringLiteral("00:07"));
    // A reload pauses the count until its cards are there.
    api->heldList = std::make_shared<test::Deferred<bool>>();
    auto refreshing = controller().refresh();
    // Waits until the reload has reached the API; advancing earlier could count time before the
    // pause began.
    EXPECT_TRUE(test::runUntil([&] { return api->heldList->isWaitedOn(); }));
    EXPECT_TRUE(value().loading);
    clock.advance(3s);
    EXPECT_EQ(controller().studySeconds(), 7);
    api->heldList->resolve(true);
    test::await(std::move(refreshing));
    EXPECT_FALSE(value().loading);
    clock.advance(2s);
    // 7 seconds before the reload plus 2 after it; the 3 seconds of loading are left out,
    // otherwise this would be 12.
    EXPECT_EQ(controller().studySeconds(), 9);
}

// Completing adds the current card to wordsList and removes repeats, keeping first-seen order.
// From 4, 4, 7, ending on card 9 gives 4, 7, 9, while ending on card 7 gives 4, 7.
TEST_F(FastLearningControllerTest, CompleteStoresTheIdsOnceWithTheCurrentCard)
{
    struct Case
    {
        int current;
        std::vector<qint64> stored;
    };
    for (const Case &c : {Case{9, {4, 7, 9}}, Case{7, {4, 7}}}) {
        SCOPED_TRACE(c.current);
        restart();
        open();
        // Moves past 4, 4 again and 7 (a jump keeps wordsList).
        for (const int from : {3, 3, 6}) {
            // Takes an index, not an id: 3, 3 and 6 show the words 4, 4 and 7.
            controller().toCurrentWord(from);
            clock.advance(500ms);
            EXPECT_FALSE(answer(2));
        }
        EXPECT_EQ(value().wordsList, (std::vector<qint64>{4, 4, 7}));
        controller().toCurrentWord(c.current - 1);
        auto completing = controller().complete();
        test::await(std::move(completing));
        EXPECT_EQ(value().wordsList, c.stored);
        QStringList texts;
        for (const qint64 id : c.stored)
            texts << QString::number(id);
        // Storage holds the ids as text, in the same order as wordsList.
        EXPECT_EQ(WordbookStudyStorage::studyWordIds(), texts);
    }
}

// For an own book the summary takes selfBookId when it is set and falls back to bookId when it is
// 0: 3 with 12 gives 12, 7 with 0 gives 7. A review keeps its bookId.
TEST_F(FastLearningControllerTest, TheSummaryNamesTheOwnBookAndPassesTheReviewDay)
{
    struct Case
    {
        router::FastSelectType source;
        qint64 bookId;
        qint64 selfBookId;
        const char *reviewDay;
        qint64 summaryBook;
    };
    for (const Case &c : {Case{router::FastSelectType::selfBook, 12, 12, "", 12},
                          Case{router::FastSelectType::selfBook, 3, 12, "", 12},
                          Case{router::FastSelectType::selfBook, 7, 0, "", 7},
                          Case{router::FastSelectType::review, 101, 0, "12", 101}}) {
        SCOPED_TRACE(static_cast<int>(c.source));
        params.selectType = c.source;
        params.bookId = c.bookId;
        params.selfBookId = c.selfBookId;
        params.reviewDay = QString::fromUtf8(c.reviewDay);
        restart();
        open();
        const auto summary = controller().buildCompleteRoute();
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->bookId, c.summaryBook);
        // The own book's id travels in bookId alone, so selfBookId stays 0 and is left out of the
        // location.
        EXPECT_EQ(summary->selfBookId, 0);
        EXPECT_EQ(summary->reviewDay, QString::fromUtf8(c.reviewDay));
        EXPECT_EQ(summary->showKnow, 1);
        EXPECT_EQ(summary->navType, router::WordbookEntrySource::modal);
        const QString location = summary->toLocation(router::CompleteExerciseParams::path());
        EXPECT_FALSE(location.contains(QStringLiteral("selfBookId")));
    }
    // Without cards there is nothing to sum up, and no route is built.
    setCards(0);
    restart();
    open();
    EXPECT_FALSE(controller().buildCompleteRoute());
}

// A known answer is filed under keys that depend on the source. Plan files the word twice, under
// its plan and as learned; a review day that is not a number, such as "abc", becomes day 0.
TEST_F(FastLearningControllerTest, EachSourceRecordsItsKindOfProgressWithoutSending)
{
    struct Case
    {
        router::FastSelectType source;
        const char *reviewDay;
        std::vector<ProgressKey> keys;
    };
    const ProgressKey learned{.action = ProgressAction::learned};
    const auto reviewed = [](qint64 day) {
        return ProgressKey{.action = ProgressAction::reviewed, .reviewScope = ReviewScope{101, false, day}};
    };
    const Case cases[] = {
        {router::FastSelectType::review, "12", {reviewed(12)}},
        {router::FastSelectType::review, "abc", {reviewed(0)}},
        {router::FastSelectType::planReview, "3",
         {ProgressKey{.action = ProgressAction::planReviewed,
                      .bookId = 101,
                      .bookType = 2,
                      .reviewScope = ReviewScope{101, true, 3},
                      .studyDay = 3}}},
        {router::FastSelectType::plan, "",
         {ProgressKey{.action = ProgressAction::planId, .bookId = 101, .bookType = 2}, learned}},
        {router::FastSelectType::bookUnit, "", {learned}},
        {router::FastSelectType::collect, "", {learned}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        params.selectType = c.source;
        params.bookType = 2;
        params.reviewDay = QString::fromUtf8(c.reviewDay);
        restart();
        // Clears what the previous case asked, or the count of one at the end would not hold.
        api->requests.clear();
        open();
        controller().toCurrentWord(4);
        EXPECT_FALSE(answer(2));
        EXPECT_EQ(value().cursor.index, 5);
        EXPECT_EQ(value().wordsList, (std::vector<qint64>{5}));
        std::vector<ProgressKey> keys;
        for (const auto &[key, ids] : progress->pending()) {
            keys.push_back(key);
            // Index 4 is word 5, and each key of the source must hold just that word.
            EXPECT_EQ(ids, (std::vector<qint64>{5}));
        }
        // Compares the order of the keys too, so the expected lists follow the order in which
        // pending() yields them.
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(api->requests.size(), 1u) << "only the list was asked";
    }
}

// After a refused flush the word stays both in the controller's list and in the service, ready for
// another attempt; after a full one both are empty.
TEST_F(FastLearningControllerTest, OnlyAFullFlushEmptiesThePendingList)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        restart();
        open();
        EXPECT_FALSE(answer(2));
        api->refuseProgress = refused;
        auto flushing = controller().flushPendingReport();
        EXPECT_EQ(test::await(std::move(flushing)), !refused);
        EXPECT_EQ(value().learnedOrReviewedWordIdList, refused ? std::vector<qint64>{1} : std::vector<qint64>{});
        EXPECT_EQ(pendingIds(), refused ? std::vector<qint64>{1} : std::vector<qint64>{});
        // Lifted so that a later send of what is still pending is not refused as well.
        api->refuseProgress = false;
    }
}

TEST_F(FastLearningControllerTest, DisposalStopsTheClockAndSendsThePendingProgress)
{
    open();
    EXPECT_FALSE(answer(2));
    // Dropping the only listener is what disposes the controller. That happens later and not in
    // this statement, hence the waiting below.
    subscription = {};
    EXPECT_TRUE(test::runUntil([&] { return !container->exists(fastLearningControllerProvider(params)); }));
    EXPECT_TRUE(test::runUntil([&] { return progress->pending().empty(); }));
    EXPECT_EQ(api->to(QStringLiteral("addLearnWord")).size(), 1u);
    // A study clock left running would still show up as a timer here.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// Word 1 stands in the list twice, at index 0 and 2, with word 2 between them as the control that
// must not change.
TEST_F(FastLearningControllerTest, FlagsMarkEveryCardOfTheWordAndARefusalPutsTheOldMarkBack)
{
    api->cards = Json::array({fastCard(1, std::nullopt, std::nullopt), fastCard(2), fastCard(1, std::nullopt, 1)});
    open();
    // An absent collect flag is no mark: the first tap adds.
    auto collecting = controller().toggleCollect();
    test::await(std::move(collecting));
    ASSERT_EQ(api->to(QStringLiteral("addCollectWord")).size(), 1u);
    EXPECT_EQ(*api->to(QStringLiteral("addCollectWord"))[0].jsonBody(), (Json{{"wordsBasicId", 1}}));
    EXPECT_EQ(value().list[0].collectStatus, 1);
    EXPECT_EQ(value().list[2].collectStatus, 1);
    EXPECT_EQ(value().list[1].collectStatus, 0);
    // The shown card is held apart from the list, so its mark has to be updated as well.
    EXPECT_EQ(value().selectWordObject->collectStatus, 1);

    // A refused cancel shows the old mark and is toasted; a tap while it
    // runs sends nothing.
    api->refuseMarks = true;
    api->heldMark = std::make_shared<test::Deferred<bool>>();
    auto refused = controller().toggleCollect();
    EXPECT_TRUE(test::runUntil([&] { return api->heldMark->isWaitedOn(); }));
    // The cancel shows at once, before the server has answered; the refusal then has to restore 1
    // on both cards of the word.
    EXPECT_EQ(value().list[0].collectStatus, 0);
    auto ignored = controller().toggleCollect();
    test::await(std::move(ignored));
    // Still one request after two taps, because the second came while the first was under way.
    EXPECT_EQ(api->to(QStringLiteral("cancelCollectWord")).size(), 1u);
    api->heldMark->resolve(true);
    test::await(std::move(refused));
    EXPECT_EQ(value().list[0].collectStatus, 1);
    EXPECT_EQ(value().list[2].collectStatus, 1);
    ASSERT_FALSE(core::AppToast::pending().isEmpty());
    EXPECT_EQ(core::AppToast::pending().last().message, QStringLiteral("收藏失败"));

    // Master of the absent flag adds it too.
    api->refuseMarks = false;
    // Without this, the next mark would still be tied to the Deferred used above.
    api->heldMark.reset();
    auto mastering = controller().toggleMaster();
    test::await(std::move(mastering));
    EXPECT_EQ(api->to(QStringLiteral("masterWordBasic")).size(), 1u);
    // The shown card's own missing flag decides on adding, although the other card of the same
    // word already has master 1.
    EXPECT_EQ(value().list[0].masterStatus, 1);
}

// The steps build on each other within one controller. Video 2 is written once and its repeat is
// not; 0 is stored as 1; image true is already the current value, so only false is written.
TEST_F(FastLearningControllerTest, DisplaySettingsAreSavedOnlyWhenTheyChange)
{
    open();
    struct Step
    {
        std::function<void(FastLearningController &)> act;
        const char *stored; // nullptr: nothing written
    };
    const Step steps[] = {
        {[](auto &c) { c.setShowVideo(2); }, R"({"showImage":true,"showVideo":2})"},
        {[](auto &c) { c.setShowVideo(2); }, nullptr},
        {[](auto &c) { c.setShowVideo(0); }, R"({"showImage":true,"showVideo":1})"},
        {[](auto &c) { c.setShowImage(true); }, nullptr},
        {[](auto &c) { c.setShowImage(false); }, R"({"showImage":false,"showVideo":1})"},
    };
    for (const Step &step : steps) {
        // Emptied before each step, so any text found afterwards was written by that step.
        WordbookStudyStorage::setFastLearningSetting(QString());
        step.act(controller());
        const auto stored = WordbookStudyStorage::fastLearningSetting();
        if (!step.stored) {
            // No entry and an empty entry both count as nothing written.
            EXPECT_EQ(stored.value_or(QString()), QString());
            continue;
        }
        ASSERT_TRUE(stored);
        // Compared as parsed JSON, so key order and spacing do not matter.
        EXPECT_EQ(Json::parse(stored->toStdString()), Json::parse(step.stored));
    }
    EXPECT_FALSE(value().showImage);
    EXPECT_EQ(value().showVideo, 1);
}

} // namespace
} // namespace movra::features::wordbook::fast_learning
