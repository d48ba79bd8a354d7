// The custom wordbook detail's controller on held requests behind the real
// repository: paging (20, then 15 after the cursor), units, replies that a
// unit switch or a newer load made stale, the silent refresh, the checks
// and the all-check rule, the deletes and the rename.

#include "features/wordbook/my_book/presentation/providers/custom_wordbook_detail_controller.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"

#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace movra::features::wordbook::my_book {
namespace {

using platform::Json;
using DetailValue = platform::AsyncValue<CustomWordbookDetailState>;
// The helpers look calls up by these exact paths. kWords serves first pages, unit switches and
// further pages alike, so the tests tell those apart by count and by body.
const QString kUnits = QStringLiteral("userSelfBookV2/getSelfBookUnitList");
const QString kWords = QStringLiteral("userSelfBookV2/getSelfBookWords");
const QString kBatch = QStringLiteral("userSelfBookV2/userSelfWordBatchDeletion");
const QString kRemove = QStringLiteral("userSelfBookV2/removeSelfBookWords");
const QString kRenameBook = QStringLiteral("userSelfBook/updateSelfBook");
constexpr qint64 kBook = 5;

// Builds the reply to the unit list request. Passing nullopt leaves the bookName key out
// altogether, which the refresh test needs to show that the old name is kept.
Json units(std::vector<qint64> ids, std::optional<const char *> bookName = "我的词本")
{
    // Starts as an array so that no ids gives an empty list rather than a JSON null.
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back({{"courseId", id}, {"courseName", "单元" + std::to_string(id)}});
    Json reply{{"bookId", kBook}, {"unitList", list}};
    if (bookName)
        reply["bookName"] = *bookName;
    return reply;
}

// Words first .. first + count - 1; haveNextPage and wordsNum only when given.
Json page(qint64 first, qint64 count, std::optional<qint64> next = std::nullopt,
          std::optional<qint64> total = std::nullopt)
{
    // A count of 0 skips the loop and sends an empty list, as the book without units gets.
    Json words = Json::array();
    for (qint64 id = first; id < first + count; ++id)
        words.push_back({{"wordsBasicId", id}, {"wordName", "w" + std::to_string(id)}});
    Json reply{{"wordsListData", words}};
    // An absent key is a case of its own here: the paging test expects it to end paging just as 0
    // does.
    if (next)
        reply["haveNextPage"] = *next;
    if (total)
        reply["wordsNum"] = *total;
    return reply;
}

// The ids that page(first, count) holds, for comparing with ids(): range(21, 15) is 21 to 35.
std::vector<qint64> range(qint64 first, qint64 count)
{
    std::vector<qint64> ids;
    for (qint64 id = first; id < first + count; ++id)
        ids.push_back(id);
    return ids;
}

// Each request stays unanswered until a test calls reply(), so a test decides the order in which
// replies land. That is how it can let an old reply arrive after a newer load has begun.
class CustomWordbookDetailControllerTest : public ::testing::Test
{
public:
    // The toast queue is static and outlives a fixture, so it is emptied on both sides of a test;
    // otherwise toasts() could report another test's messages.
    CustomWordbookDetailControllerTest() { core::AppToast::resetForTests(); }
    ~CustomWordbookDetailControllerTest() override
    {
        // The listener goes before the toasts are reset, so that whatever its release sets off
        // runs before the queue is emptied.
        subscription = {};
        core::AppToast::resetForTests();
    }

    // Opens the book on units 11, 12, 13 and a first page of `words` words.
    void open(Json unitReply = units({11, 12, 13}), Json first = page(1, 20, 1, 100))
    {
        // Listening builds the controller and starts the load. A test that loops over cases drops
        // this subscription and processes pending events first, so that open() meets a new load
        // and not the state of the case before.
        subscription = container.listen(customWordbookDetailControllerProvider(kBook), [](const DetailValue &) {});
        // The units have to be answered first: the words request carries a unit id taken from this
        // reply, so it is not sent before.
        reply(kUnits, std::move(unitReply));
        reply(kWords, std::move(first));
        ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    }
    // Read anew on every call, since a loop that drops the subscription gets another controller
    // for its next case.
    CustomWordbookDetailController &controller()
    {
        return container.read(customWordbookDetailControllerProvider(kBook).notifier());
    }
    DetailValue value() { return container.read(customWordbookDetailControllerProvider(kBook)); }
    // A copy of the state as it is now, only for use once a value has arrived. Checks after a step
    // must call it again, as an older copy does not change.
    CustomWordbookDetailState state() { return value().value(); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        for (const auto &word : state().wordList)
            shown.push_back(word.wordsBasicId.value_or(0));
        // A word without an id shows as 0, so it would fail a comparison with range() rather than
        // vanish from the list.
        return shown;
    }
    // The oldest unanswered call of `path` once it was sent.
    std::optional<std::size_t> pending(const QString &path)
    {
        // Stays empty when the call is not sent before runUntil gives up, and reply() then fails
        // with the path as its message.
        std::optional<std::size_t> found;
        movra::test::runUntil([&] {
            // Scans from the first call and skips the answered ones. With a load more's page and a
            // later words request both open, the load more's is found first.
            for (std::size_t i = 0; i < api->calls.size(); ++i) {
                if (api->calls[i].request.path == path && !answered.count(i)) {
                    found = i;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    void reply(const QString &path, Json data, int code = 200)
    {
        // The ASSERT below leaves only this helper when no call is found; the test itself goes on
        // to its next line.
        const auto index = pending(path);
        ASSERT_TRUE(index) << path.toStdString();
        answered.insert(*index);
        // Most tests read the state right after reply() returns, without waiting, so they rely on
        // the answer having reached the controller by then.
        api->answer(*index, std::move(data), code);
    }
    // Looks at the newest call of the path, answered or not, while reply() serves the oldest open
    // one. With two open calls the two can mean different requests.
    Json body(const QString &path) { return std::get<Json>(api->calls.at(api->last(path)).request.body); }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // Shared with the repository in the container, and declared before it because the container's
    // initializer already uses it.
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    // Positions in api->calls that were answered. They stay right over all cases of a loop only
    // because this fixture never clears that list.
    std::set<std::size_t> answered;
    // Handed out by the override below when the config is read, so a test must set it before
    // open().
    core::AllConfigBean switches;
    // Only the api and the server switches are replaced; requests and replies still pass through
    // the repository's own mapping.
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(fake::repositoryOn(api)),
                       core::allConfigControllerProvider.overrideWith(
                           [this](platform::Ref &) -> QCoro::Task<core::AllConfigBean> { co_return switches; })}}};
    // Declared last and so destroyed first, while the container it listens to still exists.
    platform::Subscription<DetailValue> subscription;
};

// Follows one book through a first page of 20, a further page of 15 and a unit switch, checking
// the request body at each step. Comparing whole dumps also catches a field too many.
TEST_F(CustomWordbookDetailControllerTest, PagesHoldTwentyThenFifteenAfterTheLastLoadedId)
{
    open();
    EXPECT_EQ(body(kUnits).dump(), Json({{"bookId", kBook}}).dump());
    EXPECT_EQ(body(kWords).dump(),
              Json({{"bookId", kBook}, {"unitId", 11}, {"startWordsId", 0}, {"pageSize", 20}}).dump());
    EXPECT_EQ(state().bookName, QStringLiteral("我的词本"));
    EXPECT_EQ(state().unitId, 11);
    EXPECT_EQ(state().wordsTotal, 100);
    EXPECT_TRUE(state().canLoadMore);

    // The flag and the request are both checked with no wait in between, so loadMore() must set
    // and send them before it returns. The cursor 20 is the last id of the first page, 1 to 20.
    controller().loadMore();
    EXPECT_TRUE(state().isLoading);
    EXPECT_EQ(body(kWords).dump(),
              Json({{"bookId", kBook}, {"unitId", 11}, {"startWordsId", 20}, {"pageSize", 15}}).dump());
    // Without wordsNum the total stays; without haveNextPage paging ends.
    reply(kWords, page(21, 15));
    // 20 and 15 words make 35 of 100, yet canLoadMore turns false: paging follows haveNextPage and
    // not the total.
    EXPECT_EQ(ids(), range(1, 35));
    EXPECT_EQ(state().wordsTotal, 100);
    EXPECT_FALSE(state().canLoadMore);
    EXPECT_FALSE(state().isLoading);

    const auto sent = api->count(kWords);
    controller().loadMore();
    // Gives a request that was sent late the chance to show up before the count is compared.
    movra::test::processPending();
    EXPECT_EQ(api->count(kWords), sent);

    // A unit's first page after a switch is a page of 15 from the start.
    controller().tabsChange(2);
    EXPECT_EQ(body(kWords).dump(),
              Json({{"bookId", kBook}, {"unitId", 13}, {"startWordsId", 0}, {"pageSize", 15}}).dump());
    EXPECT_EQ(ids(), range(1, 35)) << "the old words stay until the page arrives";
    reply(kWords, page(300, 15, 1, 40));
    // The page replaces the 35 old words, where a load more would append to them.
    EXPECT_EQ(ids(), range(300, 15));
    EXPECT_EQ(state().tabCurrentIndex, 2);
    EXPECT_EQ(state().wordsTotal, 40);
}

// The cases keep 20 of 30 words loaded, so a rule that compared the count with the total would
// answer true for all of them. The value 2 shows that not just any number above 0 counts.
TEST_F(CustomWordbookDetailControllerTest, OnlyHaveNextPageOneMeansMore)
{
    const std::vector<std::pair<std::optional<qint64>, bool>> cases{
        {1, true}, {0, false}, {2, false}, {std::nullopt, false}};
    for (const auto &[next, more] : cases) {
        SCOPED_TRACE(next ? std::to_string(*next) : "absent");
        // Ends the case before, so that open() starts a new load. The api keeps its old calls, all
        // marked as answered.
        subscription = {};
        movra::test::processPending();
        open(units({11}), page(1, 20, next, 30));
        EXPECT_EQ(state().canLoadMore, more);
    }
}

// With no unit to name, the words are still asked for, with unit id 0. The reply has neither
// wordsNum nor haveNextPage, so the total is 0, and neither a switch nor a load more may send a
// second request.
TEST_F(CustomWordbookDetailControllerTest, ABookWithoutUnitsAsksForUnitZero)
{
    open(units({}, std::nullopt), page(1, 0));
    EXPECT_EQ(body(kWords)["unitId"], 0);
    EXPECT_TRUE(state().unitList.empty());
    EXPECT_EQ(state().unitId, 0);
    EXPECT_EQ(state().bookName, QString());
    EXPECT_EQ(state().wordsTotal, 0);
    controller().tabsChange(0);
    controller().loadMore();
    movra::test::processPending();
    EXPECT_EQ(api->count(kWords), 1u);
}

// A text where the unit list belongs must fail the whole load before any words are asked for.
TEST_F(CustomWordbookDetailControllerTest, AReplyOfTheWrongKindIsAnErrorThatRetryLoadsAgain)
{
    // Does not use open(), which waits for a value that never comes here.
    subscription = container.listen(customWordbookDetailControllerProvider(kBook), [](const DetailValue &) {});
    reply(kUnits, Json{{"unitList", "none"}});
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasError() && !value().isLoading(); }));
    EXPECT_EQ(api->count(kWords), 0u);

    controller().retry();
    // Retry has to drop the error and show loading again; only then are the units asked for a
    // second time.
    EXPECT_TRUE(movra::test::runUntil([this] { return value().isLoading() && !value().hasError(); }));
    reply(kUnits, units({11}));
    reply(kWords, page(1, 3, 0, 3));
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    EXPECT_EQ(ids(), range(1, 3));
}

// With three units the valid indexes are 0 to 2. Index 0 is refused because it is already shown,
// and -1 and 3 because they lie outside.
TEST_F(CustomWordbookDetailControllerTest, UnitSwitchesAreRefusedWhileLoadingAndOutsideTheUnits)
{
    open();
    for (const int index : {0, -1, 3}) {
        controller().tabsChange(index);
        movra::test::processPending();
    }
    EXPECT_EQ(api->count(kWords), 1u);
    controller().loadMore();
    // Index 1 would be allowed at rest; the open load more is what refuses it. The count of 2 is
    // the first page and that load more.
    controller().tabsChange(1);
    movra::test::processPending();
    EXPECT_EQ(api->count(kWords), 2u);
    EXPECT_EQ(state().tabCurrentIndex, 0);
}

// A delete is started in unit 11 and answered once unit 12 is shown. Both units hold word 1, so
// applying the late reply would take a word from the wrong unit: 2 to 15 with a total of 14
// instead of 1 to 15 with 15.
TEST_F(CustomWordbookDetailControllerTest, DeleteRepliesAfterAUnitSwitchAreDropped)
{
    struct Case
    {
        // The start function leaves one delete unanswered, and path names the request to hold and
        // answer later.
        const char *name;
        std::function<void(CustomWordbookDetailController &)> start;
        QString path;
    };
    const std::vector<Case> cases{
        {"batch delete",
         [](CustomWordbookDetailController &c) {
             // The batch delete sends the checked words, so one has to be checked first.
             c.toggleEditMode();
             c.handleCheck(1);
             c.selectThemeConfirm();
         },
         kBatch},
        {"single delete",
         [](CustomWordbookDetailController &c) {
             // Sets the word that removeSingle() sends; the single delete needs no edit mode.
             c.deleteModalShow(1);
             c.removeSingle();
         },
         kRemove},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        movra::test::processPending();
        open();
        c.start(controller());
        ASSERT_TRUE(pending(c.path));
        // An open delete does not block a switch, while an open page load does.
        controller().tabsChange(1);
        reply(kWords, page(1, 15, 0, 15)); // the new unit holds the same ids
        reply(c.path, nullptr);
        EXPECT_EQ(ids(), range(1, 15));
        EXPECT_EQ(state().wordsTotal, 15);
        EXPECT_EQ(state().unitId, 12);
    }
}

// The refresh sends its words request only after its units arrive. So the first words reply below
// can only reach the load more, which the refresh has made stale.
TEST_F(CustomWordbookDetailControllerTest, APageReplyAfterANewerLoadIsDropped)
{
    open();
    controller().loadMore();
    ASSERT_TRUE(pending(kWords));
    controller().refreshAll();
    reply(kWords, page(21, 15, 1, 100)); // the load more's page
    EXPECT_EQ(ids(), range(1, 20));
    // The flag now belongs to the refresh, so the dropped page must not clear it.
    EXPECT_TRUE(state().isLoading);
    reply(kUnits, units({11, 12, 13}));
    reply(kWords, page(1, 20, 1, 90));
    EXPECT_EQ(ids(), range(1, 20));
    // The total of 90 instead of 100 proves that the refresh's page was applied, as both pages
    // hold the same ids.
    EXPECT_EQ(state().wordsTotal, 90);
    EXPECT_FALSE(state().isLoading);
}

// Each case starts on unit 12 at index 1 and changes the unit list under it. The id decides, not
// the index: when 12 moves to the front the index becomes 0, and when it is gone the first unit,
// 11, is taken.
TEST_F(CustomWordbookDetailControllerTest, ARefreshKeepsTheUnitByItsIdElseTakesTheFirst)
{
    struct Case
    {
        const char *name;
        // The unit ids in the refresh's reply; index and unitId are what the state must show
        // afterwards.
        std::vector<qint64> after;
        int index;
        qint64 unitId;
    };
    const std::vector<Case> cases{
        {"the unit stays", {11, 12, 13}, 1, 12},
        {"the unit moved", {12, 13, 11}, 0, 12},
        {"the unit was deleted", {11, 13}, 0, 11},
        {"every unit was deleted", {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        movra::test::processPending();
        open();
        controller().tabsChange(1);
        reply(kWords, page(100, 15, 1, 50));
        controller().toggleEditMode();
        controller().handleCheck(100);
        // Selects another word than the checked one, so that the refresh has both a check and a
        // card selection to clear.
        controller().selection().select(101, {.expand = true, .reveal = true});

        controller().refreshAll();
        reply(kUnits, units(c.after, std::nullopt));
        EXPECT_EQ(body(kWords)["unitId"], c.unitId);
        // A refresh loads a first page of 20, unlike the 15 after a unit switch.
        EXPECT_EQ(body(kWords)["pageSize"], 20);
        reply(kWords, page(200, 20, 0, 20));
        EXPECT_EQ(state().tabCurrentIndex, c.index);
        EXPECT_EQ(state().unitId, c.unitId);
        EXPECT_EQ(ids(), range(200, 20));
        EXPECT_EQ(state().bookName, QStringLiteral("我的词本")) << "kept without a name in the reply";
        // A refresh also leaves edit mode, whereas a load more keeps it.
        EXPECT_FALSE(state().showAllcheck);
        EXPECT_TRUE(state().selectWordList.empty());
        EXPECT_FALSE(controller().selection().selectedId());
    }
}

// Once superseded, the load more no longer resets the loading flag itself. The failed refresh has
// to do so, or every later page load and unit switch would be refused.
TEST_F(CustomWordbookDetailControllerTest, AFailedRefreshThatSupersededAPageLoadClearsTheLoadingFlag)
{
    open();
    controller().loadMore();
    ASSERT_TRUE(pending(kWords));
    std::exception_ptr failure;
    bool ended = false;
    // The coroutine takes its data as parameters because the lambda object is gone after this
    // statement, and captures would dangle at the first suspension. The references stay good since
    // the test waits for ended before it returns.
    [](CustomWordbookDetailController &c, std::exception_ptr &into, bool &done) -> QCoro::Task<void> {
        try {
            co_await c.refreshAll();
        } catch (...) {
            into = std::current_exception();
        }
        done = true;
    }(controller(), failure, ended);
    reply(kUnits, nullptr, 500);
    ASSERT_TRUE(movra::test::runUntil([&] { return ended; }));
    EXPECT_TRUE(failure) << "the refresh's caller reports it";
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(ids(), range(1, 20));
    reply(kWords, page(21, 15, 1, 100)); // the superseded page
    EXPECT_EQ(ids(), range(1, 20));

    // Shows that paging works again: the cursor is still 20, and the same page is now accepted.
    controller().loadMore();
    EXPECT_EQ(body(kWords)["startWordsId"], 20);
    reply(kWords, page(21, 15, 1, 100));
    EXPECT_EQ(ids(), range(1, 35));
}

// A failed page changes nothing but the loading flag. canLoadMore stays true, so the user can ask
// for the page again.
TEST_F(CustomWordbookDetailControllerTest, AFailedPageLoadToastsAndKeepsTheWords)
{
    open();
    controller().toggleEditMode();
    controller().handleCheck(3);
    controller().loadMore();
    reply(kWords, nullptr, 500);
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(ids(), range(1, 20));
    EXPECT_TRUE(state().canLoadMore);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("加载失败")});
}

// Both cases check the same 20 loaded words. Only where the unit has no others may the request say
// isAllCheck 1.
TEST_F(CustomWordbookDetailControllerTest, CheckingOneByOneMarksAllOnlyForTheWholeUnit)
{
    struct Case
    {
        const char *name;
        qint64 total;
        bool hasMore;
        bool checkedAll;
        // The words, total and paging flag after the delete: 100 less 20 leaves 80 with more to
        // load, 20 less 20 leaves none.
        std::vector<qint64> wordsAfter;
        qint64 totalAfter;
        bool moreAfter;
    };
    const std::vector<Case> cases{
        {"20 of a 100-word unit", 100, true, false, {}, 80, true},
        {"the whole unit loaded", 20, false, true, {}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        movra::test::processPending();
        open(units({11}), page(1, 20, c.hasMore ? 1 : 0, c.total));
        controller().toggleEditMode();
        // Checks word by word and never calls checkAll(), so checkedAll must follow from the
        // checks themselves.
        for (const qint64 id : range(1, 20))
            controller().handleCheck(id);
        EXPECT_EQ(state().checkedAll, c.checkedAll);
        controller().selectThemeConfirm();
        ASSERT_TRUE(pending(kBatch));
        const Json sent = body(kBatch);
        EXPECT_EQ(sent["isAllCheck"], c.checkedAll ? 1 : 0);
        // The ids are sent in both cases, even when isAllCheck is 1.
        EXPECT_EQ(sent["idList"].get<std::vector<qint64>>(), range(1, 20));
        EXPECT_EQ(sent["selfBookId"], kBook);
        EXPECT_EQ(sent["unitId"], 11);
        reply(kBatch, nullptr);
        EXPECT_EQ(ids(), c.wordsAfter);
        EXPECT_EQ(state().wordsTotal, c.totalAfter);
        EXPECT_EQ(state().canLoadMore, c.moreAfter);
        // A successful batch delete leaves edit mode and clears the all-check.
        EXPECT_FALSE(state().showAllcheck);
        EXPECT_FALSE(state().checkedAll);
    }
}

TEST_F(CustomWordbookDetailControllerTest, ChecksFollowTheTapsAndEveryLoadClearsThem)
{
    open(units({11}), page(1, 3, 1, 10));
    // The taps run as follows: 2 is checked, 0 and -4 are ignored as no valid ids, 3 is checked,
    // and the second 2 unchecks it again, which leaves 3.
    controller().toggleEditMode();
    for (const qint64 id : {2, 0, -4, 3, 2})
        controller().handleCheck(id);
    EXPECT_EQ(state().selectWordList, std::vector<qint64>{3});
    // Checking all marks the three loaded words and sets checkedAll although the unit has 10,
    // unlike checking one by one.
    controller().checkAll(true);
    EXPECT_EQ(state().selectWordList, range(1, 3));
    EXPECT_TRUE(state().checkedAll);
    controller().loadMore();
    reply(kWords, page(4, 2, 1, 10));
    EXPECT_TRUE(state().selectWordList.empty());
    EXPECT_FALSE(state().checkedAll);
    // The load clears the checks but edit mode stays on.
    EXPECT_TRUE(state().showAllcheck);

    // Nothing checked: nothing sent.
    controller().selectThemeConfirm();
    movra::test::processPending();
    EXPECT_EQ(api->count(kBatch), 0u);
}

TEST_F(CustomWordbookDetailControllerTest, DeletesLeaveTheWordsOnlyOnSuccess)
{
    // The total of 3 goes to 1 with the batch of two and to 0 with the single delete.
    open(units({11}), page(1, 5, 0, 3));
    controller().toggleEditMode();
    controller().handleCheck(2);
    controller().handleCheck(4);
    controller().selectThemeConfirm();
    reply(kBatch, nullptr, 500);
    EXPECT_EQ(ids(), range(1, 5));
    // The checks survive the failure, so the same batch can be sent again without a new tap.
    EXPECT_EQ(state().selectWordList, (std::vector<qint64>{2, 4}));
    controller().selectThemeConfirm();
    reply(kBatch, nullptr);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 3, 5}));
    EXPECT_EQ(state().wordsTotal, 1);

    controller().deleteModalShow(3);
    controller().removeSingle();
    EXPECT_EQ(body(kRemove).dump(), Json({{"bookId", kBook}, {"unitId", 11}, {"wordsBasicId", 3}}).dump());
    reply(kRemove, nullptr, 500);
    EXPECT_EQ(state().removeWordId, 3) << "kept for another try";
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 3, 5}));
    controller().removeSingle();
    reply(kRemove, nullptr);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 5}));
    EXPECT_EQ(state().wordsTotal, 0) << "never below 0";
    // The value for no word chosen, set only once the delete has succeeded.
    EXPECT_EQ(state().removeWordId, -1);
    // One toast for each failed delete and none for the successes.
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("删除失败"), QStringLiteral("删除失败")}));
}

// A rename does not count as a newer load: it neither clears the loading flag nor makes the open
// page stale, and the page in turn does not bring the old name back.
TEST_F(CustomWordbookDetailControllerTest, ARenameDuringALoadChangesOnlyTheName)
{
    open();
    // An empty name and the name the book already has are both refused without a request.
    for (const QString &name : {QString(), QStringLiteral("我的词本")})
        controller().renameBook(name);
    movra::test::processPending();
    EXPECT_EQ(api->count(kRenameBook), 0u);

    controller().loadMore();
    controller().renameBook(QStringLiteral("新名字"));
    EXPECT_EQ(body(kRenameBook).dump(), Json({{"bookName", "新名字"}, {"bookId", kBook}}).dump());
    reply(kRenameBook, nullptr);
    EXPECT_EQ(state().bookName, QStringLiteral("新名字"));
    EXPECT_TRUE(state().isLoading);
    reply(kWords, page(21, 15, 1, 100));
    EXPECT_EQ(state().bookName, QStringLiteral("新名字"));
    EXPECT_EQ(ids(), range(1, 35));

    controller().renameBook(QStringLiteral("又一个"));
    reply(kRenameBook, nullptr, 500);
    // The name changes on success only, so a failure has nothing to undo.
    EXPECT_EQ(state().bookName, QStringLiteral("新名字"));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("修改失败")});
}

TEST_F(CustomWordbookDetailControllerTest, TheArticleSwitchIsReadFromTheServerSwitches)
{
    // Set before open(), because the switches are read while the detail loads.
    switches.showWordWriting = QStringLiteral("1");
    open();
    EXPECT_TRUE(state().showWordWriting);
}

} // namespace
} // namespace movra::features::wordbook::my_book
