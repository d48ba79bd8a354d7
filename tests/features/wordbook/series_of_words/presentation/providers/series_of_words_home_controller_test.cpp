// The article home's controller over a held scripted client on a fake
// clock: the load's requests and what they decide (reGenerate over a done
// article, no status, no maxCheckNum), the course id by source, choosing
// and select-all at the limit with repeats and id-less words, one order at
// a time and the polling after it, refreshes that keep the choice or fail,
// and a poll that reports the article written with its id.

#include "features/wordbook/series_of_words/presentation/pages/series_of_words_home_page.h"
#include "features/wordbook/series_of_words/presentation/providers/series_of_words_home_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/series_of_words/held_article_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "platform/async/clock.h"
#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using router::SeriesWordsListType;
using HomeValue = platform::AsyncValue<SeriesOfWordsHomeState>;
using namespace std::chrono_literals;
const std::string kConfig = "userWordsWriting/getWordsWritingConfig";
const std::string kStatus = "userWordsWriting/getWordsWritingInfo";
const std::string kOrder = "userWordsWriting/createWordsWriting";
const std::string kWords = "userSelfBookV2/userSelfBookWordWritingList";
const std::string kCollectWords = "userCollectWordV2/getUserCollectWordWritingList";

// One word per id; an id of 0 leaves the word without one.
Json homeWords(const std::vector<qint64> &ids)
{
    // Starts as an array, so no ids gives an empty list rather than a JSON null.
    Json list = Json::array();
    for (const qint64 id : ids) {
        Json word{{"wordName", "w" + std::to_string(id)}, {"wordTranslateList", {"n. 词"}}};
        if (id != 0)
            word["wordBasicId"] = id;
        list.push_back(word);
    }
    return list;
}

// The second argument is a count, not an end: idRange(2, 19) gives 2 to 20, which is what stays of
// the first twenty once word 1 is taken out.
std::vector<qint64> idRange(qint64 from, qint64 count)
{
    std::vector<qint64> ids;
    for (qint64 i = 0; i < count; ++i)
        ids.push_back(from + i);
    return ids;
}

router::SeriesListParams paramsOf(const char *location)
{
    return router::SeriesListParams::fromQuery(
        platform::RouteUri::parse(QString::fromLatin1(location)).queryParameters());
}

// Each test gets a scripted api, a container built over it and a fake clock, so polling moves only
// when a test advances the time. The members are declared in the order they depend on each other:
// the clock is in place before the container is built, and the repository takes the api.
class SeriesOfWordsHomeControllerTest : public ::testing::Test
{
protected:
    SeriesOfWordsHomeControllerTest()
    {
        params = paramsOf("/wordbook/series-index?listType=4&bookId=70001&courseId=70001&unitId=70002");
        api->data[kConfig] = {{"maxCheckNum", 20}, {"maxArticleNum", 200}, {"topImageUrl", "https://img.example/w.png"}};
        api->data[kStatus] = {{"articleStatus", 99}};
        api->data[kWords] = homeWords(idRange(1, 3));
    }
    // The subscription is let go before the container it listens through, and both go while the
    // fake clock is still installed, since members are destroyed only after this body has run.
    ~SeriesOfWordsHomeControllerTest() override
    {
        subscription = {};
        container.reset();
    }

    // Listens first, then runs until the load has ended in a value or an error; callers check
    // which of the two it was. The wait is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    SeriesOfWordsHomeController &open()
    {
        subscription = container->listen(seriesOfWordsHomeControllerProvider(params), [](const HomeValue &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    // A new container means a new controller with no choice and no timers of its own, while the
    // api keeps whatever was scripted. So a case sets params, status and config first and calls
    // this last. The calls are cleared before open(), which leaves only this load's requests in
    // paths().
    void reopen()
    {
        subscription = {};
        container = test_support::heldArticleContainer(repository);
        api->calls.clear();
        open();
    }
    // The controller is looked up by the current params, so params must be set before open() and
    // left alone until the next reopen(); otherwise this would read a different provider from the
    // one listened to.
    SeriesOfWordsHomeController &controller()
    {
        return container->read(seriesOfWordsHomeControllerProvider(params).notifier());
    }
    HomeValue state() { return container->read(seriesOfWordsHomeControllerProvider(params)); }
    // Reads the state afresh on each call, so an expectation after a tap or a poll sees the newest
    // one. It needs a load that has succeeded.
    SeriesOfWordsHomeState value() { return state().value(); }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> found;
        for (const auto &call : api->calls)
            found.push_back(call.path);
        return found;
    }

    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<test_support::HeldArticleApi> api = std::make_shared<test_support::HeldArticleApi>();
    std::shared_ptr<WordBookRepository> repository = test_support::heldArticleRepository(api);
    std::unique_ptr<platform::Container> container = test_support::heldArticleContainer(repository);
    platform::Subscription<HomeValue> subscription;
    router::SeriesListParams params;
};

TEST_F(SeriesOfWordsHomeControllerTest, TheLoadAsksInTurnAndTheStatusDecidesTheWords)
{
    // The status is what the server answers, articleStatus what the state ends up with. With
    // reGenerate=1 an answer of 1 becomes 99, so the words are loaded again although article 41
    // exists. An empty answer becomes -1 and loads no words. Without maxArticleNum in the config
    // the state holds 500, without maxCheckNum it holds 0.
    const struct
    {
        const char *name;
        const char *reGenerate;
        Json status;
        Json config;
        qint64 articleStatus;
        bool words;
        int timers;
        qint64 maxCheckNum;
        qint64 maxArticleNum;
    } cases[] = {
        {"no article", "", {{"articleStatus", 99}}, {{"maxCheckNum", 20}}, 99, true, 0, 20, 500},
        {"reGenerate over a done article", "&reGenerate=1", {{"articleStatus", 1}, {"writingId", 41}},
         {{"maxCheckNum", 20}, {"maxArticleNum", 300}}, 99, true, 0, 20, 300},
        {"being written", "", {{"articleStatus", 0}}, {{"maxCheckNum", 20}}, 0, false, 3, 20, 500},
        {"written", "", {{"articleStatus", 1}, {"writingId", 41}}, {{"maxCheckNum", 20}}, 1, false, 0, 20, 500},
        {"no status", "", Json::object(), Json::object(), -1, false, 0, 0, 500},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        params = paramsOf(
            (std::string("/wordbook/series-index?listType=4&bookId=70001&courseId=70001&unitId=70002") + c.reGenerate)
                .c_str());
        api->data[kStatus] = c.status;
        api->data[kConfig] = c.config;
        reopen();
        ASSERT_TRUE(state().hasValue());
        // The whole sequence is compared, so a words request sent too early, or sent for an
        // article that is being written or done, fails the case.
        const std::vector<std::string> expected =
            c.words ? std::vector<std::string>{kConfig, kStatus, kWords} : std::vector<std::string>{kConfig, kStatus};
        EXPECT_EQ(paths(), expected);
        // The location also carries bookId and unitId, but the status request sends only the list
        // type and the course id, in this order.
        EXPECT_EQ(api->to(kStatus)[0].body.dump(), R"({"listType":4,"courseId":70001})");
        EXPECT_EQ(value().articleStatus, c.articleStatus);
        EXPECT_EQ(value().wordList.size(), c.words ? 3u : 0u);
        EXPECT_EQ(value().maxCheckNum, c.maxCheckNum);
        EXPECT_EQ(value().maxArticleNum, c.maxArticleNum);
        EXPECT_EQ(clock.pendingTimers(), c.timers); // polling only while being written
        // Ten seconds cover one poll: a case with timers has its load's request plus one more, the
        // others stay at the single request of the load.
        clock.advance(10s);
        EXPECT_EQ(api->to(kStatus).size(), c.timers ? 2u : 1u);
    }
}

TEST_F(SeriesOfWordsHomeControllerTest, TheCourseIdByTheWordSource)
{
    // Types 3 and 9 load with whatever course id they have, and a missing one is sent as null.
    // Types 2 and 4 need one: a missing id and an id of 0 fail with different messages, the second
    // also naming the value as invalid.
    const struct
    {
        const char *name;
        const char *location;
        const char *statusBody; // none: the load fails before any request
        const char *error;
    } cases[] = {
        {"collect without courseId", "/wordbook/series-index?listType=3", R"({"listType":3,"courseId":null})", ""},
        {"wrong with courseId", "/wordbook/series-index?listType=9&courseId=5", R"({"listType":9,"courseId":5})", ""},
        {"unit without courseId", "/wordbook/series-index?listType=2&bookId=3&wordsType=0", nullptr,
         "缺少必传请求参数：courseId"},
        {"self book with courseId 0", "/wordbook/series-index?listType=4&bookId=3&unitId=4&courseId=0", nullptr,
         "缺少或无效的必传请求参数：courseId"},
    };
    // The fixture's status of 99 makes the two loading cases go on to their words, and these come
    // from other paths than the self book's, so both have to be scripted.
    api->data[kCollectWords] = homeWords(idRange(1, 2));
    api->data["userWrongWord/userWrongWordWritingList"] = homeWords(idRange(1, 2));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        params = paramsOf(c.location);
        reopen();
        if (!c.statusBody) {
            ASSERT_TRUE(state().hasError());
            // The course id is checked before the config is asked for, so a bad location costs no
            // request at all.
            EXPECT_TRUE(api->calls.empty());
            // The state holds the error as an exception pointer; throwing it again is the way to
            // reach its text.
            try {
                std::rethrow_exception(state().error());
            } catch (const std::exception &failure) {
                EXPECT_EQ(QString::fromUtf8(failure.what()), QString::fromUtf8(c.error));
            }
            continue;
        }
        ASSERT_TRUE(state().hasValue());
        EXPECT_EQ(api->to(kStatus)[0].body.dump(), c.statusBody);
    }
}

TEST_F(SeriesOfWordsHomeControllerTest, ChoosingAndSelectAllFollowTheLimit)
{
    // Taps are positions in the list, chosen holds word ids: tapping 25 means word 26. With {5, 5,
    // 6}, tapping position 1 chooses id 5 and tapping position 0 takes the same id out again, so
    // both taps answer true and nothing is left. An id-less word also answers true, yet leaves the
    // choice as it was; only a position outside the list or a full choice answers false.
    const struct
    {
        const char *name;
        std::vector<qint64> ids;
        std::optional<qint64> maxCheckNum;
        std::vector<int> tapsBefore; // selectWord, then handleCheckAll this often, then tapsAfter
        int checkAlls;
        std::vector<int> tapsAfter;
        std::vector<bool> answers;
        std::vector<qint64> chosen;
        // The mark goes on when the choice is full or holds all the words: 3 of 3 at a limit of
        // 20, or 20 of 30. Without a maxCheckNum the limit is 0, so select-all ticks the mark over
        // an empty choice and the next tap is refused without clearing it.
        bool checkedAll;
    } cases[] = {
        {"3 of 20 ticks the mark", idRange(1, 3), 20, {0, 1, 2}, 0, {}, {true, true, true}, {1, 2, 3}, true},
        {"30 at 20: the first 20", idRange(1, 30), 20, {}, 1, {}, {}, idRange(1, 20), true},
        {"one more at the limit refused", idRange(1, 30), 20, {}, 1, {25}, {false}, idRange(1, 20), true},
        {"taking one out clears the mark", idRange(1, 30), 20, {}, 1, {0}, {true}, idRange(2, 19), false},
        {"select-all replaces the choice", idRange(1, 30), 20, {25, 26}, 1, {}, {true, true}, idRange(1, 20), true},
        {"select-all twice: nothing", idRange(1, 30), 20, {}, 2, {}, {}, {}, false},
        {"no maxCheckNum: taps refused", idRange(1, 3), std::nullopt, {}, 1, {0}, {false}, {}, true},
        {"repeats count once", {5, 5, 6}, 20, {1}, 0, {0}, {true, true}, {}, false},
        {"select-all skips repeats and id-less", {5, 0, 5, 6}, 20, {}, 1, {}, {}, {5, 6}, true},
        {"an id-less word changes nothing", {5, 0, 6}, 20, {1}, 0, {}, {true}, {}, false},
        {"out of range", idRange(1, 3), 20, {-1, 3}, 0, {}, {false, false}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->data[kWords] = homeWords(c.ids);
        // No value leaves the key out of the config altogether, which tests the default rather
        // than an explicit 0.
        api->data[kConfig] = c.maxCheckNum ? Json{{"maxCheckNum", *c.maxCheckNum}} : Json::object();
        reopen();
        // Answers are gathered over both rounds of taps, so a case lists them in tap order with
        // select-all leaving no entry of its own.
        std::vector<bool> answers;
        for (const int tap : c.tapsBefore)
            answers.push_back(controller().selectWord(tap));
        for (int i = 0; i < c.checkAlls; ++i)
            controller().handleCheckAll();
        for (const int tap : c.tapsAfter)
            answers.push_back(controller().selectWord(tap));
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(value().selectWordList, c.chosen);
        EXPECT_EQ(value().checkedAll, c.checkedAll);
    }
}

// An empty list leaves the mark off here, unlike the word selection's controller, where select-all
// on no words still ticks it.
TEST_F(SeriesOfWordsHomeControllerTest, SelectAllWithoutWordsDoesNothing)
{
    api->data[kWords] = Json::array();
    open();
    controller().handleCheckAll();
    EXPECT_FALSE(value().checkedAll);
    EXPECT_TRUE(value().selectWordList.empty());
}

TEST_F(SeriesOfWordsHomeControllerTest, AnOrderIsSentOnceThenPollsUntilWritten)
{
    // reGenerate=1 makes the finished article 40 count as 99, which is what puts words on the page
    // to choose from and an old writingId in the answer to get rid of.
    params = paramsOf("/wordbook/series-index?listType=4&bookId=70001&courseId=70001&unitId=70002&reGenerate=1");
    api->data[kStatus] = {{"articleStatus", 1}, {"writingId", 40}, {"courseTestArticle", 0}};
    auto &home = open();
    home.selectWord(2);
    home.selectWord(0);
    // Holding the order keeps the first confirm unfinished, so the state in between and the second
    // confirm can be looked at before the answer is given.
    api->held = {kOrder};
    auto first = home.confirmGenerate(60, 7);
    // The task may not have reached the api yet when confirmGenerate returns; waiting for the
    // request makes front() below valid.
    ASSERT_TRUE(test::runUntil([&] { return api->to(kOrder).size() == 1u; }));
    EXPECT_TRUE(value().generating);
    EXPECT_FALSE(test::await(home.confirmGenerate(60, 7))); // a second confirm while one runs
    api->to(kOrder).front().answer(nullptr);
    EXPECT_TRUE(test::await(std::move(first)));
    EXPECT_EQ(api->to(kOrder).size(), 1u);
    // Positions 2 and 0 were tapped, so the ids go out as [3,1]: in the order of choosing, not of
    // the list.
    EXPECT_EQ(api->to(kOrder).front().body.dump(),
              R"({"listType":4,"theme":7,"wordLimit":60,"wordsId":[3,1],"courseId":70001})");
    EXPECT_EQ(value().articleStatus, 0);
    // reGenerate is spent once the order is accepted. Left at 1, it would go on turning a finished
    // article into 99, as it does in the load.
    EXPECT_EQ(value().reGenerate, 0);
    EXPECT_FALSE(value().generating);
    EXPECT_EQ(value().selectWordList, (std::vector<qint64>{3, 1}));
    EXPECT_EQ(value().writingId, std::nullopt); // the old article's id is gone
    EXPECT_EQ(clock.pendingTimers(), 3);

    // The script is changed before the clock moves, because the poll that falls due within the ten
    // seconds reads it. A status of 0 keeps the polling alive and only updates the names and the
    // figure.
    api->data[kStatus] = {{"articleStatus", 0}, {"showNameList", {"w3"}}};
    clock.advance(10s);
    EXPECT_EQ(value().articleStatus, 0);
    EXPECT_EQ(value().percentage, 6); // the figure goes on
    EXPECT_EQ(value().showNameList, QStringList{QStringLiteral("w3")});
    api->data[kStatus] = {{"articleStatus", 1}, {"writingId", 42}, {"courseTestArticle", 0}};
    clock.advance(10s);
    EXPECT_EQ(value().articleStatus, 1);
    // The figure jumps from its slow climb to 99 with the written status, and all the timers stop
    // in the same step.
    EXPECT_EQ(value().percentage, 99);
    EXPECT_EQ(clock.pendingTimers(), 0);
    // The detail location must carry 42 from the poll, not the 40 the page was opened with.
    const router::SeriesDetailParams detail = value().detailParams();
    EXPECT_EQ(detail.toLocation(router::SeriesDetailParams::path()),
              QStringLiteral("/wordbook/series-detail?listType=4&writeId=42&courseTestArticle=0"));
}

TEST_F(SeriesOfWordsHomeControllerTest, AFailedOrderKeepsTheChoiceAndSaysNothing)
{
    // Clears toasts shown by earlier tests, since the last check expects none at all.
    core::AppToast::resetForTests();
    auto &home = open();
    home.selectWord(1);
    api->held = {kOrder};
    auto ordering = home.confirmGenerate(60, 7);
    ASSERT_TRUE(test::runUntil([&] { return api->to(kOrder).size() == 1u; }));
    api->to(kOrder).front().refuse();
    EXPECT_FALSE(test::await(std::move(ordering)));
    // A refused order leaves status 99 and starts no timer, so the words stay on the page and the
    // same choice can be confirmed again. The controller reports the failure only by its false
    // result.
    EXPECT_EQ(value().articleStatus, 99);
    EXPECT_FALSE(value().generating);
    EXPECT_EQ(value().selectWordList, std::vector<qint64>{2});
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_TRUE(test_support::shownToasts().isEmpty());
}

TEST_F(SeriesOfWordsHomeControllerTest, APollAtNinetyNineReloadsTheWordsAndOthersAreUnhandled)
{
    // Both cases start while an article is being written. A poll that says 99 ends the polling and
    // fetches the four words the load had left out. A poll without a status keeps 0, unlike a
    // load, which turns it into -1, and sets the error text; the polling ends there too.
    const struct
    {
        const char *name;
        Json poll;
        qint64 status;
        std::optional<QString> error;
        std::size_t words;
    } cases[] = {
        {"no article any more", {{"articleStatus", 99}}, 99, std::nullopt, 4},
        {"no status", Json::object(), 0, GenerationPolling::unhandledStatusText(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->data[kStatus] = {{"articleStatus", 0}};
        api->data[kWords] = homeWords(idRange(1, 4));
        reopen();
        ASSERT_EQ(value().articleStatus, 0);
        api->data[kStatus] = c.poll;
        clock.advance(10s);
        EXPECT_EQ(value().articleStatus, c.status);
        EXPECT_EQ(value().errorMessage, c.error);
        EXPECT_EQ(value().wordList.size(), c.words);
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
}

// A refresh takes in new config and words but must not write back the choice it started with, or
// taps made while it ran would be lost.
TEST_F(SeriesOfWordsHomeControllerTest, ARefreshKeepsTheChoiceMadeWhileItRan)
{
    auto &home = open();
    home.selectWord(0);
    api->held = {kWords};
    api->data[kConfig] = {{"maxCheckNum", 2}};
    auto refreshing = home.refresh();
    EXPECT_TRUE(value().loadding);
    // The first words request was the load's, so the second is the refresh's, held until answered
    // below.
    ASSERT_TRUE(test::runUntil([&] { return api->to(kWords).size() == 2u; }));
    home.selectWord(1);
    home.selectWord(2); // the old limit of 20 still holds
    api->data[kWords] = homeWords(idRange(1, 5));
    api->to(kWords).back().answer(homeWords(idRange(1, 5)));
    test::await(std::move(refreshing));
    EXPECT_FALSE(value().loadding);
    // The new limit of 2 does not cut a choice of three made under the old one; it arrives with
    // the new words.
    EXPECT_EQ(value().selectWordList, (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(value().maxCheckNum, 2);
    EXPECT_EQ(value().wordList.size(), 5u);

    api->held = {kStatus};
    refreshing = home.refresh();
    // The load and the first refresh each asked for the status once, so the third request is this
    // refresh's. Refusing it stops the refresh before the words.
    ASSERT_TRUE(test::runUntil([&] { return api->to(kStatus).size() == 3u; }));
    api->to(kStatus).back().refuse();
    test::await(std::move(refreshing));
    // A failed refresh is told through errorMessage while the state keeps its value, so the words
    // and the choice survive it.
    EXPECT_EQ(value().errorMessage, QStringLiteral("加载失败，请重试"));
    EXPECT_FALSE(value().loadding);
    EXPECT_EQ(value().selectWordList, (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(value().wordList.size(), 5u);
}

TEST(SeriesOfWordsHomePageRulesTest, TheContentByTheStateAndTheBannerByTheWidth)
{
    // An error message wins over the status: 0 and 99 both show the error content when one is set.
    // Statuses other than 0, 1 and 99, such as -1 from a load without one, show as unknown.
    const struct
    {
        qint64 status;
        bool error;
        const char *content;
    } contents[] = {
        {0, false, "generating"}, {1, false, "done"},  {99, false, "choosing"},
        {-1, false, "unknown"},   {5, false, "unknown"}, {0, true, "error"}, {99, true, "error"},
    };
    for (const auto &c : contents) {
        SCOPED_TRACE(c.status);
        SeriesOfWordsHomeState state;
        state.articleStatus = c.status;
        if (c.error)
            state.errorMessage = QStringLiteral("加载失败，请重试");
        EXPECT_EQ(SeriesOfWordsHomePage::contentOf(state), QString::fromLatin1(c.content));
    }
    // The wide picture needs a width above 480; 480 itself counts as narrow. A narrow window with
    // no picture of its own gets an empty one, not the wide one.
    const struct
    {
        double width;
        const char *wide;
        const char *narrow;
        const char *shown;
    } banners[] = {
        {481, "w.png", "n.png", "w.png"},
        {480, "w.png", "n.png", "n.png"},
        {390, "w.png", "", ""},
    };
    for (const auto &c : banners) {
        SCOPED_TRACE(c.width);
        SeriesOfWordsHomeState state;
        state.topImageUrl = QString::fromLatin1(c.wide);
        state.topImageUrlPhone = QString::fromLatin1(c.narrow);
        EXPECT_EQ(SeriesOfWordsHomePage::bannerFor(state, c.width), QString::fromLatin1(c.shown));
    }
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
