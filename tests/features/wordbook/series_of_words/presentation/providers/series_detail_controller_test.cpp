// The article detail controller over a held scripted client on a fake
// clock: the route's defaults, the sample article asked by courseId, a reply
// without status, the polling ending with the article or the unhandled
// status, questions wrapping both ways, the 800 ms advance, sentence bounds,
// a speed on an article without sections, and refreshes that keep the
// display settings, reset the figure, drop a poll in flight or fail.

#include "features/wordbook/series_of_words/presentation/providers/series_detail_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/series_of_words/held_article_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using State = platform::AsyncValue<SeriesDetailState>;
using namespace std::chrono_literals;
const std::string kById = "userWordsWriting/getWordsWritingInfoById";
const std::string kByCourse = "userWordsWriting/getCourseWordsWritingInfoById";
const std::string kConfig = "userWordsWriting/getWordsWritingConfig";

// Builds an article with the given number of sentences and questions; 0 gives an empty array, not
// a missing key. Each question has one answer and names it as the right one.
Json article(int sections, int topics)
{
    Json section = Json::array();
    for (int i = 0; i < sections; ++i)
        section.push_back({{"en", "Sentence " + std::to_string(i) + "."}});
    Json topic = Json::array();
    for (int i = 0; i < topics; ++i)
        topic.push_back({{"questionEn", "Q" + std::to_string(i)}, {"trueIndex", 0}, {"answer", {{{"en", "A"}}}}});
    return Json{{"title", {{"en", "Spring"}}}, {"section", section}, {"topic", topic}};
}

// A finished reply, with status 1 and an article. The defaults matter to the tests that use them:
// four sentences make 0 to 3 the valid sentence indexes, and three questions make 0 to 2 the valid
// question indexes.
Json written(int sections = 4, int topics = 3)
{
    return Json{{"articleStatus", 1}, {"writingId", 41}, {"topImage", "https://img.example/top.png"},
                {"article", article(sections, topics)}};
}

// Joins the real controller to the scripted api and a fake clock, so polling and the delayed
// advance move only when a test advances the time. The helpers look the provider up by the current
// params, so a test that changes params must do so before it opens the controller.
class SeriesDetailControllerTest : public ::testing::Test
{
protected:
    SeriesDetailControllerTest()
    {
        params.writeId = 41;
        api->data[kConfig] = {{"topImageUrl", "https://img.example/wide.png"},
                              {"topImageUrlPhone", "https://img.example/narrow.png"}};
        api->data[kById] = written();
    }
    ~SeriesDetailControllerTest() override
    {
        // The listener is released before its container, and both go before the fake clock is
        // taken away.
        subscription = {};
        container.reset();
    }

    // Waits until the first load has ended, whether well or badly; a test that needs the value
    // checks hasValue itself. The subscription stored here keeps the controller alive: once it is
    // dropped, the provider is disposed of and the returned reference must not be used.
    SeriesDetailController &open()
    {
        subscription = container->listen(seriesDetailControllerProvider(params), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    SeriesDetailController &controller()
    {
        return container->read(seriesDetailControllerProvider(params).notifier());
    }
    State state() { return container->read(seriesDetailControllerProvider(params)); }
    SeriesDetailState value() { return state().value(); }
    void refresh() { test::await(controller().refresh()); }

    // Declared before the container so that the fake clock is in place before a controller can
    // start a timer, and is removed only after the container is gone.
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<test_support::HeldArticleApi> api = std::make_shared<test_support::HeldArticleApi>();
    std::shared_ptr<WordBookRepository> repository = test_support::heldArticleRepository(api);
    std::unique_ptr<platform::Container> container = test_support::heldArticleContainer(repository);
    platform::Subscription<State> subscription;
    router::SeriesDetailParams params;
};

TEST_F(SeriesDetailControllerTest, TheOpeningRequestFollowsTheRouteRecord)
{
    // The query column is the exact text sent. With no writeId in the route it is empty, and for a
    // sample article the number from writeId goes out under the name courseId to the other path.
    const struct
    {
        const char *name;
        const char *location;
        std::string path;
        const char *query;
        qint64 courseTestArticle;
    } cases[] = {
        {"nothing said", "/wordbook/series-detail", kById, "", 0},
        {"own article", "/wordbook/series-detail?writeId=41&courseTestArticle=0", kById, "writeId=41", 0},
        {"text kind is custom", "/wordbook/series-detail?writeId=41&courseTestArticle=x", kById, "writeId=41", 0},
        {"sample article by course", "/wordbook/series-detail?writeId=41&courseTestArticle=1", kByCourse,
         "courseId=41", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        // A new container for each row, so no controller state from the row before can answer for
        // this one. The repository and its api are shared, which is why the recorded calls are
        // cleared next.
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        api->calls.clear();
        // Both paths have a reply, so a request to the wrong one would load without complaint; the
        // check on the path below is what catches it.
        api->data[kById] = Json{{"article", article(1, 1)}};
        api->data[kByCourse] = Json{{"article", article(1, 1)}};
        params = router::SeriesDetailParams::fromQuery(
            platform::RouteUri::parse(QString::fromLatin1(c.location)).queryParameters());
        open();
        ASSERT_TRUE(state().hasValue());
        // One request for the article and one for the configuration.
        EXPECT_EQ(api->calls.size(), 2u);
        ASSERT_EQ(api->to(c.path).size(), 1u);
        EXPECT_EQ(api->to(c.path)[0].query.toStdString(), c.query);
        EXPECT_EQ(value().listType, router::SeriesWordsListType::unit);
        EXPECT_EQ(value().articleStatus, -1); // no status in the reply
        EXPECT_EQ(value().courseTestArticle, c.courseTestArticle);
        // Speed is an index into a list of rates, not a rate: index 3 plays at 1.0, and a later
        // test shows index 1 playing at 1.5.
        EXPECT_EQ(value().speed, 3);
        EXPECT_DOUBLE_EQ(value().playbackRate(), 1.0);
        EXPECT_EQ(value().topImageUrl, QStringLiteral("https://img.example/wide.png"));
        EXPECT_EQ(clock.pendingTimers(), 0); // no polling without status 0
    }
}

TEST_F(SeriesDetailControllerTest, AFailedOpeningIsTheControllersErrorAndRefreshLoadsAgain)
{
    // Held before listening, because listening is what starts the load. Only the configuration is
    // refused here, which shows that the opening fails as a whole even when the article arrives.
    api->held.insert(kConfig);
    subscription = container->listen(seriesDetailControllerProvider(params), [](const State &) {});
    ASSERT_TRUE(test::runUntil([&] { return !api->to(kConfig).empty(); }));
    api->to(kConfig)[0].refuse();
    ASSERT_TRUE(test::runUntil([&] { return state().hasError(); }));

    // With nothing held, both requests of the refresh are answered straight from the scripted
    // data, and the value takes the place of the error.
    api->held.clear();
    refresh();
    ASSERT_TRUE(state().hasValue());
    EXPECT_EQ(value().articleStatus, 1);
    EXPECT_EQ(value().writingId, 41);
}

TEST_F(SeriesDetailControllerTest, APollEndsWithTheArticleOrTheUnhandledStatus)
{
    // Status 1 ends the polling well only when the article comes with it. Without an article, or
    // with status 99, the controller keeps status 0 and its figure of 6 and sets the error text
    // instead of jumping to 99.
    const struct
    {
        const char *name;
        Json poll;
        qint64 status;
        std::optional<QString> error;
        qint64 percentage;
    } cases[] = {
        {"written with its article", written(2, 1), 1, std::nullopt, 99},
        {"written without article", Json{{"articleStatus", 1}}, 0, GenerationPolling::unhandledStatusText(), 6},
        {"no article yet", Json{{"articleStatus", 99}}, 0, GenerationPolling::unhandledStatusText(), 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        api->calls.clear();
        api->data[kById] = Json{{"articleStatus", 0}};
        open();
        ASSERT_EQ(value().articleStatus, 0);
        // Status 0 starts the polling, which holds three timers on the clock; any other result in
        // these rows brings the number back to none.
        EXPECT_EQ(clock.pendingTimers(), 3);
        api->data[kById] = c.poll;
        // The first poll is due ten seconds after the opening, so the count of two is the opening
        // request and this poll.
        clock.advance(10s);
        EXPECT_EQ(api->to(kById).size(), 2u);
        EXPECT_EQ(value().articleStatus, c.status);
        EXPECT_EQ(value().errorMessage, c.error);
        EXPECT_EQ(value().percentage, c.percentage);
        EXPECT_EQ(clock.pendingTimers(), 0);
        // Thirty more seconds would be time for three further polls; the unchanged count shows
        // that the polling has really ended.
        clock.advance(30s);
        EXPECT_EQ(api->to(kById).size(), 2u);
    }
    EXPECT_EQ(value().article, std::nullopt);
}

TEST_F(SeriesDetailControllerTest, QuestionsWrapButTheAdvanceStopsAtTheLast)
{
    auto &detail = open();
    // With three questions, going left from 0 lands on 2 and going right from there returns to 0.
    detail.swiperLeft();
    EXPECT_EQ(value().swiperCurrentIndex, 2);
    detail.swiperRight();
    EXPECT_EQ(value().swiperCurrentIndex, 0);
    detail.swiperChange(1);
    detail.swiperRight();
    detail.swiperRight();
    EXPECT_EQ(value().swiperCurrentIndex, 0);

    // Each right answer restarts the 800 ms wait. The first answer alone would advance at 800 ms,
    // but the second comes at 500 ms and moves that to 1300 ms, so at 1299 ms the question is
    // still 0. The wrong answer in between neither cancels nor starts a wait.
    detail.registerCheckResult(1);
    clock.advance(500ms);
    detail.registerCheckResult(2); // a wrong answer changes nothing
    detail.registerCheckResult(1);
    clock.advance(799ms);
    EXPECT_EQ(value().swiperCurrentIndex, 0);
    clock.advance(1ms);
    EXPECT_EQ(value().swiperCurrentIndex, 1);
    // Long enough for a leftover timer of the first answer to fire; the index would then have
    // reached 2.
    clock.advance(2s);
    EXPECT_EQ(value().swiperCurrentIndex, 1); // advanced once

    // On the last question the timed advance stays where it is, although a swipe to the right from
    // the same place wraps to 0.
    detail.swiperChange(2);
    detail.registerCheckResult(1);
    clock.advance(800ms);
    EXPECT_EQ(value().swiperCurrentIndex, 2);
}

TEST_F(SeriesDetailControllerTest, SentencesStayWithinTheArticle)
{
    auto &detail = open();
    // An index of -1 means that no sentence is chosen yet. A move that would leave 0 to 3 returns
    // false and leaves the index alone, so the caller can tell that there is nothing new to play.
    auto &selection = detail.sentenceSelection();
    EXPECT_EQ(selection.index(), -1);
    EXPECT_FALSE(detail.previous());
    EXPECT_FALSE(detail.selectItem(4));
    EXPECT_FALSE(detail.selectItem(-1));
    EXPECT_EQ(selection.index(), -1);
    // Chooses the first sentence when none is chosen, which gives the following moves a starting
    // point.
    EXPECT_TRUE(detail.ensureSelection());
    EXPECT_EQ(selection.index(), 0);
    EXPECT_FALSE(detail.previous());
    EXPECT_TRUE(detail.selectItem(3));
    EXPECT_FALSE(detail.next());
    EXPECT_EQ(selection.index(), 3);
    EXPECT_TRUE(detail.previous());
    EXPECT_EQ(selection.index(), 2);

    refresh();
    EXPECT_EQ(selection.index(), 2); // a refresh keeps the sentence
}

TEST_F(SeriesDetailControllerTest, ASpeedNeedsASentence)
{
    // Without sentences a speed cannot be applied: the choice is turned down, the speed list stays
    // open and index 3 remains.
    api->data[kById] = written(0, 0);
    auto &detail = open();
    EXPECT_TRUE(detail.speedChange());
    EXPECT_FALSE(detail.selectTypeChange(0));
    EXPECT_TRUE(value().selectCheck);
    EXPECT_EQ(value().speed, 3);
    EXPECT_EQ(detail.sentenceSelection().index(), -1);
    EXPECT_FALSE(detail.next());
    EXPECT_FALSE(detail.ensureSelection());

    // Now there are sentences, so the choice also selects the first one and closes the list that
    // was left open across the refresh.
    api->data[kById] = written(3, 0);
    refresh();
    EXPECT_TRUE(detail.selectTypeChange(1));
    EXPECT_FALSE(value().selectCheck);
    EXPECT_EQ(value().speed, 1);
    EXPECT_DOUBLE_EQ(value().playbackRate(), 1.5);
    EXPECT_EQ(detail.sentenceSelection().index(), 0);
}

TEST_F(SeriesDetailControllerTest, ARefreshKeepsTheSettingsResetsTheFigureAndDropsAPollInFlight)
{
    api->data[kById] = Json{{"articleStatus", 0}};
    auto &detail = open();
    detail.transChange(2);
    detail.toggleSetting();
    detail.speedChange();
    // One second short of the first poll, so the figure has grown to 6 while the opening is still
    // the only article request.
    clock.advance(9s);
    EXPECT_EQ(value().percentage, 6);
    // Held only now, so the poll due in the next second goes out and stays unanswered.
    api->held.insert(kById);
    clock.advance(1s);
    ASSERT_EQ(api->to(kById).size(), 2u);
    // Kept in a variable because it is answered later, after the refresh has sent another request
    // to the same path.
    const auto poll = api->to(kById)[1];

    // Lets the refresh be answered at once while the older poll stays open. That gives the order
    // to be tested: the newer reply first, the older one last.
    api->held.clear();
    api->data[kById] = Json{{"articleStatus", 0}};
    refresh();
    EXPECT_EQ(value().percentage, 0);
    EXPECT_EQ(value().transShow, 2);
    EXPECT_TRUE(value().settingShow);
    EXPECT_TRUE(value().selectCheck);
    poll.answer(written()); // the poll of before the refresh
    EXPECT_EQ(value().articleStatus, 0);
    EXPECT_EQ(value().article, std::nullopt);
    EXPECT_EQ(clock.pendingTimers(), 3); // polling again, from the refresh

    api->data[kById] = written();
    // Counted from the refresh, since the polling was started afresh there.
    clock.advance(10s);
    EXPECT_EQ(value().articleStatus, 1);
    EXPECT_EQ(value().percentage, 99);
    EXPECT_EQ(value().transShow, 2);

    api->held.insert(kById);
    auto refreshing = detail.refresh();
    // The fifth article request: the opening, the dropped poll, the refresh, the poll that brought
    // the article and now this refresh.
    ASSERT_TRUE(test::runUntil([&] { return api->to(kById).size() == 5u; }));
    api->to(kById)[4].refuse();
    test::await(std::move(refreshing));
    // Once there is a value, a failed refresh puts a message beside it and keeps the article; only
    // a failed opening becomes the provider's error.
    EXPECT_EQ(value().errorMessage, QStringLiteral("加载失败，请重试"));
    EXPECT_EQ(value().articleStatus, 1);
    EXPECT_EQ(value().transShow, 2);
}

TEST_F(SeriesDetailControllerTest, APollAnsweredAfterThePageLeftChangesNothing)
{
    api->data[kById] = Json{{"articleStatus", 0}};
    open();
    api->held.insert(kById);
    clock.advance(10s);
    ASSERT_EQ(api->to(kById).size(), 2u);
    // Dropping the last listener lets the container dispose of the controller, but not necessarily
    // at once, hence the wait for the provider to be gone.
    subscription = {};
    ASSERT_TRUE(test::runUntil([&] { return !container->exists(seriesDetailControllerProvider(params)); }));
    EXPECT_EQ(clock.pendingTimers(), 0); // disposal stopped the polling
    // The reply reaches a request whose controller no longer exists. It must do no harm and start
    // no new polling, which the unchanged request count confirms.
    api->to(kById)[1].answer(written());
    clock.advance(30s);
    EXPECT_EQ(api->to(kById).size(), 2u);
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
