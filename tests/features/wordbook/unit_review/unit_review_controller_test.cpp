// The unit review controller over a scripted API: the first load, paging by
// the server's cursor with repeats left out, day switches and reloads under
// the generation counter, the silent reload, the busy guard and restore of
// the word marks, the review type, and the word-learning hand-over.

#include "features/wordbook/unit_review/review_word_prefill.h"
#include "features/wordbook/unit_review/unit_review_controller.h"
#include "features/wordbook/unit_review/review_word_mapping.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/config/all_config_bean.h"
#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace movra::features::wordbook::unit_review {
namespace {

using platform::Json;
using State = platform::AsyncValue<UnitReviewState>;

// The id doubles as the name's suffix, so word 301 is named w301. All marks start at 0; tests that
// need a missing or different mark edit the stored JSON before opening.
Json reviewWord(qint64 id)
{
    return Json{{"wordsBasicId", id}, {"wordName", "w" + std::to_string(id)}, {"collectStatus", 0},
                {"masterStatus", 0},  {"reviewed", 0},                        {"wordTranslateList", {"n. 词"}}};
}

// Review days and their words, paged from the cursor (the count of words
// already sent); a page may be held or refused; marks may be refused or
// held. Records every request.
class ReviewApi : public platform::HttpInterceptor
{
public:
    // Filled before any hold or refusal is applied, so a request still waiting for its answer is
    // already counted here.
    std::vector<platform::HttpRequest> requests;
    Json days = Json::array();
    // Keyed by studyDay, not by tab index. Tests edit these words between requests to change what
    // the next answer contains.
    std::map<qint64, std::vector<Json>> words;
    // A page whose answer repeats the day's first word before its own.
    bool repeatFirstOnLaterPages = false;
    // The refusal flags are read when an answer is built. For pages and marks that is after any
    // hold, so a flag changed while a request is held still decides its outcome.
    bool refuseDays = false;
    bool refuseWords = false;
    bool refuseMarks = false;
    bool holdPages = false;
    // Held pages stand in request order, which lets a test answer them in another order than they
    // were asked for.
    std::deque<std::shared_ptr<test::Deferred<bool>>> heldPages;
    // One gate for every mark request: a collect and a master call may both wait on it, and a
    // single resolve frees both. Null means marks are answered without waiting.
    std::shared_ptr<test::Deferred<bool>> heldMark;
    Json reviewType = 1;

    // Replaces days and words together but leaves flags, holds and recorded requests alone. The
    // counter runs on across days, so ids differ in both parts: days {1, 20 words} and {2, 3
    // words} give 101 to 120, then 221 to 223.
    void setDays(std::initializer_list<std::pair<qint64, int>> dayWords)
    {
        days = Json::array();
        words.clear();
        qint64 next = 1;
        for (const auto &[day, count] : dayWords) {
            days.push_back({{"showDay", "d" + std::to_string(day)}, {"studyDay", day}});
            for (int i = 0; i < count; ++i)
                words[day].push_back(reviewWord(day * 100 + next++));
        }
    }

    // Answers each request here by returning a response. Paths are matched by ending, and a path
    // that matches nothing gets code 200 with null data. Refusals keep HTTP status 200 and put 500
    // in the body's code, so the failure has to be noticed from the envelope.
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        requests.push_back(request);
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        const Json body = request.jsonBody() ? *request.jsonBody() : Json::object();
        const QString path = request.path;
        if (path.endsWith(QStringLiteral("getReviewDateList"))) {
            response.data = refuseDays ? Json{{"code", 500}, {"msg", "no"}, {"data", nullptr}}
                                       : Json{{"code", 200}, {"msg", "ok"}, {"data", {{"dateBeans", days}}}};
        } else if (path.endsWith(QStringLiteral("getReviewList"))) {
            // The flag is checked only on arrival: clearing holdPages lets later pages through but
            // does not free those already queued. The local pointer keeps the gate alive once a
            // test has taken it out of the queue.
            if (holdPages) {
                auto held = std::make_shared<test::Deferred<bool>>();
                heldPages.push_back(held);
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            const qint64 day = body.value("studyDay", qint64(0));
            const qint64 cursor = body.value("lastDataId", qint64(0));
            // Looked up after the hold, so a released page carries the words stored at that
            // moment, not those from when it was asked for. An unknown day gets an empty entry,
            // hence an empty page and a total of 0.
            const auto &all = words[day];
            Json page = Json::array();
            // The repeated word comes on top of the page's own: with 16 words, cursor 15 answers
            // with the first word and the sixteenth.
            if (cursor > 0 && repeatFirstOnLaterPages && !all.empty())
                page.push_back(all.front());
            // The cursor is an offset into the day's words. With 31 words, cursors 0, 15 and 30
            // give pages of 15, 15 and 1; a cursor at the end gives an empty page.
            for (qint64 i = cursor; i < qint64(all.size()) && i < cursor + 15; ++i)
                page.push_back(all[std::size_t(i)]);
            // Summed over the whole day rather than the page, so the count does not depend on the
            // cursor.
            qint64 reviewed = 0;
            for (const Json &word : all)
                reviewed += word.value("reviewed", qint64(0));
            // haveNextPage is 1 on every page, even the last, so a client cannot find the end from
            // it. The returned cursor is capped at the day's size: 15 plus 15 with 20 words gives
            // 20.
            response.data = refuseWords ? Json{{"code", 500}, {"msg", "no"}, {"data", nullptr}}
                                        : Json{{"code", 200},
                                               {"msg", "ok"},
                                               {"data",
                                                {{"dataBeans", page},
                                                 {"haveNextPage", 1},
                                                 {"lastDataId", std::min<qint64>(cursor + 15, all.size())},
                                                 {"reviewedSize", reviewed},
                                                 {"totalSize", all.size()}}}};
        } else if (path.endsWith(QStringLiteral("getReviewType"))) {
            // A plain number as data, without the surrounding object that the day and page answers
            // have.
            response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", reviewType}};
        } else if (path.contains(QStringLiteral("Collect")) || path.contains(QStringLiteral("aster"))) {
            // The copy keeps the gate alive even if the test resets heldMark while this request is
            // suspended.
            if (const auto held = heldMark) {
                auto waiting = held->wait();
                co_await std::move(waiting);
            }
            if (refuseMarks)
                response.data = Json{{"code", 500}, {"msg", "no"}, {"data", nullptr}};
        }
        co_return response;
    }

    std::vector<platform::HttpRequest> to(const QString &ending) const
    {
        std::vector<platform::HttpRequest> found;
        for (const auto &request : requests) {
            if (request.path.endsWith(ending))
                found.push_back(request);
        }
        return found;
    }
    // Answers the oldest held page. At least one must be queued, so tests first wait until
    // heldPages has the expected size.
    void releasePage()
    {
        auto held = heldPages.front();
        heldPages.pop_front();
        held->resolve(true);
    }
};

class UnitReviewControllerTest : public ::testing::Test
{
protected:
    // Toasts are kept in static state shared by all tests, so they are cleared both before and
    // after each one.
    UnitReviewControllerTest()
    {
        core::AppToast::resetForTests();
        client->addInterceptor(api);
        switches.showWordWriting = QStringLiteral("1");
    }
    // The subscription ends before its container goes, and the toasts are cleared last, so one
    // queued during teardown would not reach the next test.
    ~UnitReviewControllerTest() override
    {
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    // Subscribes, then runs until a value is there and its loading flag is off. A failed load also
    // ends this wait, because it shows up as a value with an error message. hasValue is tested
    // first since value() needs one.
    UnitReviewController &open()
    {
        subscription = container->listen(unitReviewControllerProvider(kBook), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return state().hasValue() && !value().loading; }));
        return controller();
    }
    // Looked up anew on each call, so tests that invalidate the provider reach the controller
    // built afterwards.
    UnitReviewController &controller() { return container->read(unitReviewControllerProvider(kBook).notifier()); }
    State state() { return container->read(unitReviewControllerProvider(kBook)); }
    UnitReviewState value() { return state().value(); }
    // A word without an id appears as -1, which keeps positions aligned with the list.
    std::vector<qint64> ids()
    {
        std::vector<qint64> found;
        for (const auto &word : value().wordList)
            found.push_back(word.wordsBasicId.value_or(-1));
        return found;
    }
    template<typename T>
    void run(QCoro::Task<T> task)
    {
        test::await(std::move(task));
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }

    static constexpr qint64 kBook = 7;
    std::shared_ptr<ReviewApi> api = std::make_shared<ReviewApi>();
    // Member order matters from here: the repository is built from the client and the container
    // from the repository, so each must be declared after what it uses.
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    core::AllConfigBean switches;
    // The switches are read when the override runs, not when the container is built, so a test may
    // still change them before open().
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                      core::allConfigControllerProvider.overrideWith(
                          [this](platform::Ref &) -> QCoro::Task<core::AllConfigBean> { co_return switches; })}});
    platform::Subscription<State> subscription;
};

TEST_F(UnitReviewControllerTest, WithoutDaysNoWordIsAskedFor)
{
    open();
    EXPECT_TRUE(value().tabsList.empty());
    EXPECT_TRUE(value().wordList.empty());
    EXPECT_FALSE(value().canLoadMore);
    EXPECT_TRUE(value().showWordWriting);
    EXPECT_EQ(value().coverMode, 1);
    // The empty list must come from having no day to ask about, not from an empty page.
    EXPECT_TRUE(api->to(QStringLiteral("getReviewList")).empty());
    EXPECT_EQ(api->to(QStringLiteral("getReviewDateList")).at(0).jsonBody()->dump(), R"({"bookId":7})");
    // The review type then asks for day 0.
    api->reviewType = 2;
    EXPECT_EQ(test::await(controller().fetchReviewType()), 2);
    EXPECT_EQ(api->to(QStringLiteral("getReviewType")).at(0).jsonBody()->dump(), R"({"studyDay":0})");
}

TEST_F(UnitReviewControllerTest, AFailedFirstLoadIsAnErrorMessageNotAnError)
{
    api->setDays({{3, 2}});
    api->refuseDays = true;
    switches.showWordWriting = QStringLiteral("1");
    open();
    EXPECT_EQ(value().errorMessage, QStringLiteral("加载失败，请重试"));
    // The switch is on here, yet the failed load leaves the writing entry hidden; paging also
    // stays possible, so the failure is not taken for the end of the list.
    EXPECT_FALSE(value().showWordWriting);
    EXPECT_TRUE(value().canLoadMore);
    // The retry loads days and words.
    api->refuseDays = false;
    run(controller().refresh());
    EXPECT_FALSE(value().errorMessage);
    EXPECT_EQ(ids(), (std::vector<qint64>{301, 302}));
}

TEST_F(UnitReviewControllerTest, PagesByTheCursorUntilAShortPage)
{
    struct Case
    {
        int count;
        std::vector<int> pageSizes; // the list's length after each load-more
    };
    // 15 words fill the first page exactly, so only a second, empty page shows the end. 14 end at
    // once. 31 need two more pages, of 15 and 1.
    for (const Case &c : {Case{15, {15}}, Case{14, {}}, Case{31, {30, 31}}}) {
        SCOPED_TRACE(c.count);
        // Dropping the subscription and invalidating the provider makes the next open() a genuine
        // first load. Clearing the requests lets each round count from zero.
        subscription = {};
        container->invalidate(unitReviewControllerProvider(kBook));
        api->requests.clear();
        api->setDays({{5, c.count}});
        open();
        EXPECT_EQ(value().wordList.size(), std::size_t(std::min(c.count, 15)));
        EXPECT_EQ(value().wordsTotal, c.count);
        for (const int size : c.pageSizes) {
            EXPECT_TRUE(value().canLoadMore);
            run(controller().loadMore());
            EXPECT_EQ(value().wordList.size(), std::size_t(size));
        }
        // Paging ended (a page of 14 with haveNextPage 1 too); a further
        // load-more asks nothing.
        EXPECT_FALSE(value().canLoadMore);
        const auto asked = api->to(QStringLiteral("getReviewList")).size();
        run(controller().loadMore());
        EXPECT_EQ(api->to(QStringLiteral("getReviewList")).size(), asked);
    }
    // These are the requests of the last round, 31 words, where entry 1 is the first load-more.
    // The comparison is on serialized text, so the order of the keys counts too.
    EXPECT_EQ(api->to(QStringLiteral("getReviewList")).at(1).jsonBody()->dump(),
              R"({"bookId":7,"studyDay":5,"pageSize":15,"lastDataId":15})");
}

TEST_F(UnitReviewControllerTest, ALaterPageLeavesOutWordsAlreadyListed)
{
    api->setDays({{5, 16}});
    api->repeatFirstOnLaterPages = true;
    open();
    run(controller().loadMore());
    // The second page brings 501 again plus 516. Without the filter the list would have 17
    // entries.
    EXPECT_EQ(value().wordList.size(), 16u);
    EXPECT_EQ(ids().front(), 501);
    EXPECT_EQ(ids().back(), 516);
}

TEST_F(UnitReviewControllerTest, AFailedLoadMoreKeepsTheListAndAsksTheSamePageAgain)
{
    api->setDays({{5, 20}});
    open();
    api->refuseWords = true;
    run(controller().loadMore());
    EXPECT_EQ(value().wordList.size(), 15u);
    EXPECT_EQ(value().errorMessage, QStringLiteral("加载失败，请重试"));
    EXPECT_TRUE(value().canLoadMore);
    api->refuseWords = false;
    run(controller().loadMore());
    EXPECT_EQ(value().wordList.size(), 20u);
    EXPECT_FALSE(value().errorMessage);
    const auto pages = api->to(QStringLiteral("getReviewList"));
    // Both the refused request and its repeat carry cursor 15: a failure must not move the cursor,
    // or words 16 to 20 would be skipped.
    EXPECT_EQ(pages.at(1).jsonBody()->value("lastDataId", 0), 15);
    EXPECT_EQ(pages.at(2).jsonBody()->value("lastDataId", 0), 15);
}

TEST_F(UnitReviewControllerTest, ADaySwitchDuringAPageShowsOnlyTheNewDay)
{
    api->setDays({{1, 20}, {2, 3}});
    open();
    // Set only after open(), so the first page is not held. Waiting for one held page and then two
    // fixes the order: the old day's request at the front, the new day's at the back.
    api->holdPages = true;
    auto more = controller().loadMore();
    ASSERT_TRUE(test::runUntil([&] { return api->heldPages.size() == 1; }));
    auto switching = controller().tabsChange(1);
    ASSERT_TRUE(test::runUntil([&] { return api->heldPages.size() == 2; }));
    EXPECT_EQ(value().tabCurrentIndex, 1);
    EXPECT_TRUE(value().wordList.empty());
    EXPECT_TRUE(value().loading);
    // The new day answers first, then the old day's late page.
    const auto oldDay = api->heldPages.front();
    const auto newDay = api->heldPages.back();
    api->heldPages.clear();
    newDay->resolve(true);
    test::await(std::move(switching));
    oldDay->resolve(true);
    test::await(std::move(more));
    // The late page belongs to day 1 and would have added 116 to 120. It must be dropped since the
    // switch made its load outdated.
    EXPECT_EQ(ids(), (std::vector<qint64>{221, 222, 223}));
    EXPECT_EQ(value().studyDay(), 2);
}

TEST_F(UnitReviewControllerTest, TabsChangeIgnoresTheSameANegativeOrAPastIndex)
{
    api->setDays({{1, 2}, {2, 2}});
    open();
    const auto before = value();
    const auto asked = api->requests.size();
    // With two days, 0 is the tab already open and 2 is the first index past the end. Equal state
    // and an unchanged request count show that nothing was reset or fetched.
    for (const int index : {0, -1, 2}) {
        SCOPED_TRACE(index);
        run(controller().tabsChange(index));
        EXPECT_EQ(value(), before);
        EXPECT_EQ(api->requests.size(), asked);
    }
}

TEST_F(UnitReviewControllerTest, ASilentReloadKeepsTheListAndFindsTheDayAgain)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<qint64, int>> daysAfter;
        int index;
        qint64 day;
    };
    // In the first case day 2 moves from index 1 to 2 and must be followed there. In the second it
    // is missing, so the view falls back to the first day.
    const std::vector<Case> cases{{"moved", {{9, 1}, {1, 2}, {2, 4}}, 2, 2}, {"gone", {{1, 2}, {3, 1}}, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container->invalidate(unitReviewControllerProvider(kBook));
        api->setDays({{1, 2}, {2, 3}});
        open();
        run(controller().tabsChange(1));
        // The cover change comes before the selection because it clears any selected word. Index 0
        // of day 2 is 203, as day 1 used up counters 1 and 2.
        controller().sectionChange(0);
        controller().selectWordChange(0);
        ASSERT_EQ(controller().selection().selectedId(), 2 * 100 + 3);

        api->days = Json::array();
        api->words.clear();
        for (const auto &[day, count] : c.daysAfter) {
            api->days.push_back({{"showDay", "d"}, {"studyDay", day}});
            // Ids start at 50 within the day, so the new list shares none with the old one: 250 to
            // 253 against 203 to 205.
            for (int i = 0; i < count; ++i)
                api->words[day].push_back(reviewWord(day * 100 + 50 + i));
        }
        // This mark shows that the reloaded data arrived, both on the word and in the day's
        // reviewed count.
        api->words[c.day].front()["reviewed"] = 1;
        api->holdPages = true;
        std::vector<bool> loadingSeen;
        // Records the loading flag at every notification, which catches a brief flicker that a
        // check at the end would miss. Declared after the vector it writes to, so it is destroyed
        // first.
        auto watch = container->listen(unitReviewControllerProvider(kBook),
                                       [&](const State &now) { loadingSeen.push_back(now.valueOrNull() && now.valueOrNull()->loading); });
        auto reloading = controller().refreshSilently();
        ASSERT_TRUE(test::runUntil([&] { return api->heldPages.size() == 1; }));
        // Until the answer, the old list stays.
        EXPECT_EQ(value().wordList.size(), 3u);
        // Turned off before the release so that no further page would be held.
        api->holdPages = false;
        api->releasePage();
        test::await(std::move(reloading));
        EXPECT_EQ(value().tabCurrentIndex, c.index);
        EXPECT_EQ(value().studyDay(), c.day);
        EXPECT_EQ(value().wordList.front().reviewed, 1);
        EXPECT_EQ(value().reviewedSize, 1);
        // The chosen cover outlives the reload, whereas the selection does not.
        EXPECT_EQ(value().coverMode, 0);
        EXPECT_FALSE(controller().selection().selectedId());
        EXPECT_EQ(std::count(loadingSeen.begin(), loadingSeen.end(), true), 0);
    }
}

TEST_F(UnitReviewControllerTest, AFailedSilentReloadLeavesTheOldWords)
{
    api->setDays({{1, 4}});
    open();
    controller().selectWordChange(1);
    // The reload can fail at either of its two steps: the first round refuses the days, the second
    // lets them through and refuses the words. List and selection must survive both.
    for (const bool days : {true, false}) {
        SCOPED_TRACE(days);
        api->refuseDays = days;
        api->refuseWords = !days;
        run(controller().refreshSilently());
        EXPECT_EQ(value().wordList.size(), 4u);
        EXPECT_EQ(value().errorMessage, QStringLiteral("加载失败，请重试"));
        EXPECT_FALSE(value().loading);
        EXPECT_EQ(controller().selection().selectedId(), 102);
    }
}

TEST_F(UnitReviewControllerTest, MarksChangeAtOnceOneRequestOfAKindAtATime)
{
    api->setDays({{1, 3}});
    // A word without a collect status counts as not collected, so the first tap must turn it into
    // 1.
    api->words[1][0].erase("collectStatus");
    open();
    // Holding the answer lets the checks below see the state between tap and reply. They need no
    // event loop turn, because the new mark is set before the call first suspends.
    api->heldMark = std::make_shared<test::Deferred<bool>>();
    auto collecting = controller().toggleCollect(0);
    EXPECT_EQ(value().wordList[0].collectStatus, 1);
    EXPECT_TRUE(value().collectLoading);
    // A second collect tap is dropped; a master tap on another word runs.
    run(controller().toggleCollect(1));
    auto mastering = controller().toggleMaster(2);
    EXPECT_EQ(value().wordList[1].collectStatus, 0);
    EXPECT_EQ(value().wordList[2].masterStatus, 1);
    EXPECT_TRUE(value().studyLoading);
    // A reload meanwhile keeps the busy flags.
    run(controller().refreshSilently());
    EXPECT_TRUE(value().collectLoading);
    // Frees the collect and the master request together, as both wait on this gate.
    api->heldMark->resolve(true);
    test::await(std::move(collecting));
    test::await(std::move(mastering));
    EXPECT_FALSE(value().collectLoading);
    EXPECT_FALSE(value().studyLoading);
    const auto marks = api->to(QStringLiteral("addCollectWord"));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].jsonBody()->dump(), R"({"wordsBasicId":101})");
    EXPECT_EQ(api->to(QStringLiteral("masterWordBasic")).size(), 1u);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(UnitReviewControllerTest, ARefusedMarkComesBackOnTheWordWithItsId)
{
    struct Case
    {
        bool master;
        std::optional<qint64> before;
        const char *path;
        const char *toast;
    };
    // One case takes a mark away and the other adds one to a word that has no status. The second
    // must come back as missing, not as 0, which the comparison of optionals tells apart.
    const std::vector<Case> cases{{false, 1, "cancelCollectWord", "取消收藏异常"},
                                  {true, std::nullopt, "masterWordBasic", "添加掌握异常"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toast);
        core::AppToast::resetForTests();
        subscription = {};
        container->invalidate(unitReviewControllerProvider(kBook));
        api->setDays({{1, 3}});
        const char *key = c.master ? "masterStatus" : "collectStatus";
        if (c.before)
            api->words[1][1][key] = *c.before;
        else
            api->words[1][1].erase(key);
        open();
        api->refuseMarks = true;
        api->heldMark = std::make_shared<test::Deferred<bool>>();
        // Index 1 is word 102 at this point. After the reload below drops 101, word 102 sits at
        // index 0 and 103 at index 1, so restoring by index would change 103.
        auto toggling = c.master ? controller().toggleMaster(1) : controller().toggleCollect(1);
        // Meanwhile a reload puts another word at the index; the old mark
        // must not land on it.
        api->words[1].erase(api->words[1].begin());
        run(controller().refreshSilently());
        ASSERT_EQ(ids(), (std::vector<qint64>{102, 103}));
        // refuseMarks is still on, so the held request now fails and the restore runs against the
        // reloaded list.
        api->heldMark->resolve(true);
        test::await(std::move(toggling));
        const auto &words = value().wordList;
        EXPECT_EQ(c.master ? words[0].masterStatus : words[0].collectStatus, c.before);
        EXPECT_EQ(c.master ? words[1].masterStatus : words[1].collectStatus, 0);
        EXPECT_EQ(api->to(QString::fromLatin1(c.path)).size(), 1u);
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
        api->refuseMarks = false;
        api->heldMark.reset();
    }
}

TEST_F(UnitReviewControllerTest, SelectionRevealsOnlyUnderACover)
{
    api->setDays({{1, 2}});
    open();
    controller().selectWordChange(0);
    // The list opens with cover mode 1, where selecting a word also reveals it.
    EXPECT_TRUE(controller().selection().isRevealed(101));
    controller().sectionChange(0);
    EXPECT_FALSE(controller().selection().selectedId());
    controller().revealWord(1);
    // With cover mode 0 the word can be expanded but does not count as revealed.
    EXPECT_TRUE(controller().selection().isExpanded(102));
    EXPECT_FALSE(controller().selection().isRevealed(102));
    // Two words make 2 an index past the end, so the call leaves the selection on 102.
    controller().selectWordChange(2);
    EXPECT_EQ(controller().selection().selectedId(), 102);
}

TEST(ReviewWordPrefillTest, GivesTheWordAtTheIndexWithEveryWordAsATab)
{
    // Builds a word whose id may be missing, with one syllable piece so the same data also serves
    // the syllable mapping check.
    auto word = [](std::optional<qint64> id, QString name) {
        ReviewBean bean;
        bean.wordsBasicId = id;
        bean.wordName = std::move(name);
        bean.collectStatus = 1;
        BookUnitWordsSyllableSplitDataBean piece;
        piece.letterSymbol = QStringLiteral("æ");
        piece.phonicsSplitDataList = std::vector<BookUnitWordsPhonicsSplitDataBean>(1);
        piece.wordsLetter = QStringLiteral("a");
        bean.enLetterSplitDataList = std::vector<BookUnitWordsSyllableSplitDataBean>{piece};
        return bean;
    };
    const std::vector<ReviewBean> words{word(11, QStringLiteral("apple")), word(std::nullopt, QStringLiteral("pear")),
                                        word(13, QStringLiteral("fig"))};
    // Two indexes lie outside the list, while index 1 is inside but its word has no id, so there
    // is nothing to open. Each gives no prefill.
    for (const qint64 index : {qint64(-1), qint64(3), qint64(1)})
        EXPECT_FALSE(toWordLearningPrefill(words, index)) << index;
    const auto prefill = toWordLearningPrefill(words, 2);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsIndex, 2);
    // The word without an id stays among the tabs. Leaving it out would shift fig from 2 to 1 and
    // make tabsIndex point past the end.
    ASSERT_EQ(prefill->tabsList.size(), 3u);
    EXPECT_EQ(prefill->tabsList[1].wordName, QStringLiteral("pear"));
    EXPECT_FALSE(prefill->tabsList[1].wordsBasicId);
    EXPECT_EQ(prefill->word.autoId, 13);
    EXPECT_EQ(prefill->word.collectStatus, 1);

    const auto parts = mapReviewSyllableParts(words[0].enLetterSplitDataList);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->at(0).letterSymbol, QStringLiteral("æ"));
    EXPECT_EQ(parts->at(0).wordsLetter, QStringLiteral("a"));
    // A missing list stays missing instead of becoming an empty one.
    EXPECT_FALSE(mapReviewSyllableParts(std::nullopt));
}

} // namespace
} // namespace movra::features::wordbook::unit_review
