// The saved wordbooks' controller (favourites and wrong words) on held
// requests behind the real repository: both cursors, the filter and a
// change superseding a running load, the optimistic mastered mark, the
// all-check rule and the batch delete.

#include "features/wordbook/my_book/presentation/providers/saved_wordbook_detail_controller.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "core/network/api/all_config_controller.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace movra::features::wordbook::my_book {
namespace saved_detail_test {

using platform::Json;
using router::SavedWordbookDetailKind;
using DetailValue = platform::AsyncValue<SavedWordbookDetailState>;
// pending() compares these strings with request.path as a whole, so a held request is found only
// under exactly the path written here. The first two load the lists, and path() picks between them
// by kind.
const QString kCollect = QStringLiteral("userCollectWordV2/userCollectWordList");
const QString kWrong = QStringLiteral("userWrongWord/loadUserWrongWordList");
const QString kBatch = QStringLiteral("userCollectWordV2/userWordBatchDeletion");
const QString kMaster = QStringLiteral("bookV2/masterWordBasic");
const QString kUnmaster = QStringLiteral("bookV2/cancelMasterWordBasic");

// Words first .. first + count - 1, each with collectId 1000 + id (or a
// wrongId), mastered when `mastered`; haveNextPage, totalSize and
// lastWrongId only when given.
Json page(SavedWordbookDetailKind kind, qint64 first, qint64 count, std::optional<qint64> next = std::nullopt,
          std::optional<qint64> total = std::nullopt, std::optional<qint64> lastWrongId = std::nullopt,
          bool mastered = false)
{
    const bool collect = kind == SavedWordbookDetailKind::collect;
    Json words = Json::array();
    for (qint64 id = first; id < first + count; ++id) {
        Json word{{"wordsBasicId", id}, {"wordName", "w" + std::to_string(id)}, {"masterStatus", mastered ? 1 : 0}};
        // The offset keeps the entry's own id apart from its word id. After words 1 to 10 the last
        // collectId is 1010, so a cursor of 10 would show that the wrong field had been read.
        word[collect ? "collectId" : "wrongId"] = 1000 + id;
        words.push_back(std::move(word));
    }
    Json reply{{collect ? "collectWordBeans" : "wrongWordBeans", words}};
    // An optional left out leaves its key out of the reply, which is a different case from sending
    // 0: the paging test ends one book with no haveNextPage at all.
    if (next)
        reply["haveNextPage"] = *next;
    if (total)
        reply["totalSize"] = *total;
    if (lastWrongId)
        reply["lastWrongId"] = *lastWrongId;
    return reply;
}

// The ids a list should show, in order: range(40, 2) gives 40 and 41, and a count of 0 gives an
// empty list.
std::vector<qint64> range(qint64 first, qint64 count)
{
    std::vector<qint64> ids;
    for (qint64 id = first; id < first + count; ++id)
        ids.push_back(id);
    return ids;
}

// Listening to the provider sends the first request, and the fake api holds it until the test
// answers it by its position in api->calls. The tests can therefore look at the state between
// sending and replying, and choose which of two running requests ends first. Several tests run
// more than one case on the same container, so they drop the subscription and open again between
// cases.
class SavedWordbookDetailControllerTest : public ::testing::Test
{
public:
    // The toast queue is static and outlives a fixture, so it is emptied before and after each
    // test. Tests compare the whole queue, and one leftover message would fail them.
    SavedWordbookDetailControllerTest() { core::AppToast::resetForTests(); }
    ~SavedWordbookDetailControllerTest() override
    {
        subscription = {};
        core::AppToast::resetForTests();
    }

    QString path() const { return kind == SavedWordbookDetailKind::collect ? kCollect : kWrong; }
    // Without an argument the first page holds words 1 to 10 of 30, says that more follow and
    // gives 77 as lastWrongId. A failed ASSERT here or in reply() leaves only the helper, and the
    // test body goes on after it.
    void open(std::optional<Json> first = std::nullopt)
    {
        // The listener must come before the reply, because listening is what makes the provider
        // send its first load. It also keeps the controller alive until the subscription is
        // dropped.
        subscription = container.listen(savedWordbookDetailControllerProvider(kind), [](const DetailValue &) {});
        reply(path(), first ? *first : page(kind, 1, 10, 1, 30, 77));
        ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    }
    SavedWordbookDetailController &controller()
    {
        // Read anew on every call rather than kept, since the looped tests change kind and reopen
        // the page, after which a kept reference could belong to an earlier controller.
        return container.read(savedWordbookDetailControllerProvider(kind).notifier());
    }
    DetailValue value() { return container.read(savedWordbookDetailControllerProvider(kind)); }
    SavedWordbookDetailState state() { return value().value(); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        // state() returns a copy. Binding the loop to its member wordList keeps that whole copy
        // alive until the loop ends.
        for (const auto &word : state().wordList)
            shown.push_back(word.id());
        return shown;
    }
    // Returns -1 for a word that is not listed and 0 for a listed word without a masterStatus, so
    // a vanished word cannot pass for one that is not mastered.
    qint64 masterOf(qint64 id)
    {
        for (const auto &word : state().wordList) {
            if (word.id() == id)
                return word.masterStatus.value_or(0);
        }
        return -1;
    }
    // Finds the oldest request on the path that is not yet in answered, running the event loop
    // until there is one. It gives nullopt if none turns up, and does not mark what it finds, so
    // asking twice gives the same position.
    std::optional<std::size_t> pending(const QString &at)
    {
        std::optional<std::size_t> found;
        movra::test::runUntil([&] {
            for (std::size_t i = 0; i < api->calls.size(); ++i) {
                if (api->calls[i].request.path == at && !answered.count(i)) {
                    found = i;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Answers the oldest open request on the path. Two loads of the same list are therefore
    // answered in the order they were sent. A code other than 200 stands for a refusal by the
    // server.
    void reply(const QString &at, Json data, int code = 200)
    {
        const auto index = pending(at);
        ASSERT_TRUE(index) << at.toStdString();
        answered.insert(*index);
        api->answer(*index, std::move(data), code);
    }
    // Ends the request with an exception instead of a reply, as when the network is down, so the
    // controller gets no response code at all. Pending events are then run so that the test sees
    // the state after the failure was handled.
    void fail(const QString &at)
    {
        const auto index = pending(at);
        ASSERT_TRUE(index) << at.toStdString();
        answered.insert(*index);
        api->calls.at(*index).reply->fail(std::make_exception_ptr(std::runtime_error("offline")));
        movra::test::processPending();
    }
    // Takes the newest request on the path, answered or not, so it has to be read before another
    // one goes out there. std::get throws if that request's body is not Json.
    Json body(const QString &at) { return std::get<Json>(api->calls.at(api->last(at)).request.body); }
    // Lists the waiting messages in order without removing them, so the messages of a whole test
    // add up unless the queue is reset.
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // Chooses both the list path and the provider instance, so a test that changes it must do so
    // before open().
    SavedWordbookDetailKind kind = SavedWordbookDetailKind::collect;
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    // Positions in api->calls that reply() and fail() have used. Anything answered directly
    // through the api must be added by hand, or pending() would offer it again.
    std::set<std::size_t> answered;
    core::AllConfigBean switches;
    // Declared after api and switches because its overrides use them: the repository is built on
    // api, and the config provider reads switches through this. Members are destroyed in reverse
    // order, so the container goes before both.
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(fake::repositoryOn(api)),
                       core::allConfigControllerProvider.overrideWith(
                           [this](platform::Ref &) -> QCoro::Task<core::AllConfigBean> { co_return switches; })}}};
    platform::Subscription<DetailValue> subscription;
};

// The favourites continue after the last loaded collectId, the wrong words
// after the previous reply's lastWrongId; a replacing load and a filter
// change start both at 0.
TEST_F(SavedWordbookDetailControllerTest, EachBookPagesOnItsOwnCursorAndRestartsAtZero)
{
    struct Case
    {
        SavedWordbookDetailKind kind;
        const char *cursor;
        qint64 secondPage;
    };
    // 1010 is the collectId of word 10. The wrong words also end at wrongId 1010, so the expected
    // 77 shows that their cursor comes from the reply's lastWrongId and not from the last word.
    for (const Case &c : {Case{SavedWordbookDetailKind::collect, "lastCollectId", 1010},
                          Case{SavedWordbookDetailKind::wrong, "lastWrongId", 77}}) {
        SCOPED_TRACE(c.cursor);
        subscription = {};
        movra::test::processPending();
        kind = c.kind;
        open();
        // Comparing the dumps checks the complete body, so an extra key, a missing key or a
        // different key order fails as well as a wrong value.
        EXPECT_EQ(body(path()).dump(), Json({{c.cursor, 0}, {"wordsType", 0}, {"pageSize", 10}}).dump());
        EXPECT_EQ(state().totalSize, 30);

        controller().loadMore();
        EXPECT_TRUE(state().isLoadding);
        EXPECT_EQ(body(path())[c.cursor], c.secondPage);
        reply(path(), page(kind, 11, 10, 1, 30, 88));
        EXPECT_EQ(ids(), range(1, 20));
        controller().loadMore();
        // The cursor moves on with each page: word 20 gives 1020 for the favourites, and the
        // second reply gave 88 for the wrong words.
        EXPECT_EQ(body(path())[c.cursor], kind == SavedWordbookDetailKind::collect ? 1020 : 88);
        // Without haveNextPage paging ends.
        reply(path(), page(kind, 21, 10, std::nullopt, 30, 99));
        EXPECT_FALSE(state().canLoadMore);
        EXPECT_EQ(ids(), range(1, 30));

        controller().refresh();
        EXPECT_EQ(body(path())[c.cursor], 0);
        reply(path(), page(kind, 1, 10, 1, 30, 77));
        controller().loadMore();
        // This second page moves the cursor away from 0 again (1020 or 55), so the 0 expected
        // after the filter change proves a restart.
        reply(path(), page(kind, 11, 10, 1, 30, 55));
        controller().selectModelChange(1);
        EXPECT_EQ(body(path()).dump(), Json({{c.cursor, 0}, {"wordsType", 4}, {"pageSize", 10}}).dump());
        EXPECT_EQ(ids(), range(1, 20)) << "the old words stay until the page arrives";
        reply(path(), page(kind, 40, 2, 0, 2));
        EXPECT_EQ(ids(), range(40, 2));
    }
}

TEST_F(SavedWordbookDetailControllerTest, AReplyOfTheWrongKindIsAnErrorThatRetryLoadsAgain)
{
    subscription = container.listen(savedWordbookDetailControllerProvider(kind), [](const DetailValue &) {});
    // The reply succeeds and has the right key, but holds a string where the list of words
    // belongs. The controller has to turn this into an error value rather than an empty book.
    reply(kCollect, Json{{"collectWordBeans", "none"}});
    // An async value can carry an error while it is loading again, so both flags are checked to be
    // sure that the first load is really over.
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasError() && !value().isLoading(); }));
    controller().retry();
    EXPECT_TRUE(movra::test::runUntil([this] { return value().isLoading() && !value().hasError(); }));
    reply(kCollect, page(kind, 1, 3, 0, 3));
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue() && !value().hasError(); }));
    EXPECT_EQ(ids(), range(1, 3));
}

TEST_F(SavedWordbookDetailControllerTest, FilterEntriesSendTheirWordsTypeAndTheSameEntryChangesNothing)
{
    open();
    // Menu index and wordsType are different numbers: 0, 1 and 2 send 0, 4 and 3. Each index must
    // differ from the one before it, as choosing the current entry sends nothing and reply() would
    // wait in vain. Ending on 0 sets up the repeated choice below.
    for (const auto &[index, wordsType] : std::vector<std::pair<int, qint64>>{{1, 4}, {2, 3}, {0, 0}}) {
        controller().selectModelChange(index);
        EXPECT_EQ(body(kCollect)["wordsType"], wordsType);
        reply(kCollect, page(kind, 1, 3, 0, 3));
        EXPECT_EQ(state().selectIndex, index);
        EXPECT_EQ(state().wordsType, wordsType);
    }
    const auto sent = api->count(kCollect);
    const auto before = state();
    controller().selectModelChange(0);
    movra::test::processPending();
    EXPECT_EQ(api->count(kCollect), sent);
    EXPECT_EQ(state(), before);
}

TEST_F(SavedWordbookDetailControllerTest, AFilterChangeDuringALoadSupersedesIt)
{
    open();
    controller().loadMore();
    const auto loadMore = *pending(kCollect);
    controller().selectModelChange(2);
    const auto filtered = api->last(kCollect);
    // The filter change sends its own request at once, while the older load is still held, instead
    // of waiting for it or reusing it.
    ASSERT_NE(filtered, loadMore);
    EXPECT_EQ(body(kCollect)["wordsType"], 3);

    // The old filter's page arrives late: it is dropped.
    answered.insert(loadMore);
    // Answered by position, with the mark set by hand above, so that the next reply() goes to the
    // filter's request.
    api->answer(loadMore, page(kind, 11, 10, 1, 30));
    EXPECT_EQ(ids(), range(1, 10));
    // The dropped reply must not end the loading state either, because that now belongs to the
    // filter's load.
    EXPECT_TRUE(state().isLoadding);
    reply(kCollect, page(kind, 50, 2, 0, 2, std::nullopt, true));
    EXPECT_EQ(ids(), range(50, 2));
    EXPECT_EQ(state().selectIndex, 2);
    EXPECT_FALSE(state().isLoadding);

    // A failed change leaves the listed words with their own menu entry.
    controller().selectModelChange(1);
    // Two changes are sent on top of the shown filter 2, and both fail. The first is already
    // superseded by the second, so only one failure message appears, and the state ends at index 2
    // with wordsType 3.
    controller().selectModelChange(0);
    fail(kCollect);
    fail(kCollect);
    EXPECT_EQ(ids(), range(50, 2));
    EXPECT_EQ(state().selectIndex, 2);
    EXPECT_EQ(state().wordsType, 3);
    EXPECT_FALSE(state().isLoadding);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("加载失败")});
}

TEST_F(SavedWordbookDetailControllerTest, TheMasteredMarkIsOptimisticAndRollsBackOnARefusal)
{
    struct Case
    {
        bool mastered;
        bool transportFailure;
        const char *toast;
    };
    // The message follows the direction of the change, not the way it failed: a refused mark and
    // one lost on the network give the same text.
    for (const Case &c : {Case{false, false, "添加掌握异常"}, Case{true, false, "取消掌握异常"},
                          Case{false, true, "添加掌握异常"}}) {
        SCOPED_TRACE(c.toast);
        subscription = {};
        movra::test::processPending();
        core::AppToast::resetForTests();
        open(page(kind, 1, 3, 0, 3, std::nullopt, c.mastered));
        const QString sentTo = c.mastered ? kUnmaster : kMaster;
        // The cases share one api, and the first and third both send to kMaster, so the third
        // starts with one request already counted.
        const auto sent = api->count(sentTo);
        controller().toggleMaster(2);
        EXPECT_EQ(masterOf(2), c.mastered ? 0 : 1);
        EXPECT_EQ(state().masterLoadingId, 2);
        controller().toggleMaster(2);
        // Waits until the first tap's request has gone out. The events run after it give a second
        // request its chance to appear before the count is compared.
        ASSERT_TRUE(pending(sentTo));
        movra::test::processPending();
        EXPECT_EQ(api->count(sentTo), sent + 1) << "a second tap while sending is ignored";
        EXPECT_EQ(body(sentTo).dump(), Json({{"wordsBasicId", 2}}).dump());

        // Meanwhile the pupil changes the cover mode: it survives the reply.
        controller().sectionChange(1);
        if (c.transportFailure)
            fail(sentTo);
        else
            reply(sentTo, nullptr, 500);
        // The failure takes back the mark alone. Restoring a copy of the state from before the tap
        // would also undo showIndex, which changed while the request was running.
        EXPECT_EQ(masterOf(2), c.mastered ? 1 : 0);
        EXPECT_EQ(state().masterLoadingId, -1);
        EXPECT_EQ(state().showIndex, 1);
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
    }
}

TEST_F(SavedWordbookDetailControllerTest, AWordMasteredUnderNotMasteredStaysListed)
{
    open();
    controller().selectModelChange(1);
    reply(kCollect, page(kind, 1, 3, 0, 3));
    controller().toggleMaster(3);
    // A successful reply needs no data; the mark set at the tap simply stays. The list is not
    // loaded again, so neither the word nor the total of 3 changes.
    reply(kMaster, nullptr);
    EXPECT_EQ(ids(), range(1, 3));
    EXPECT_EQ(masterOf(3), 1);
    EXPECT_EQ(state().totalSize, 3);
    EXPECT_EQ(state().masterLoadingId, -1);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(SavedWordbookDetailControllerTest, CheckedAllOnlyWhenTheServersTotalIsChecked)
{
    open(page(kind, 1, 3, 1, 4));
    controller().toggleEditMode();
    for (const qint64 id : {1, 2, 3})
        controller().handleCheck(id);
    EXPECT_FALSE(state().checkedAll) << "three loaded of four counted";
    controller().loadMore();
    reply(kCollect, page(kind, 4, 1, 0, 4));
    // handleCheck toggles, as word 4 shows below. Checking 1 to 3 a second time can only end with
    // all four checked if loading the next page emptied the selection.
    for (const qint64 id : {1, 2, 3, 4})
        controller().handleCheck(id);
    EXPECT_TRUE(state().checkedAll);
    controller().handleCheck(4);
    EXPECT_FALSE(state().checkedAll);
    EXPECT_EQ(state().selectWordList, (std::vector<qint64>{1, 2, 3}));
}

TEST_F(SavedWordbookDetailControllerTest, BatchDeleteSendsTheBookTypeAndKeepsEditModeAfterAPartialDelete)
{
    struct Case
    {
        SavedWordbookDetailKind kind;
        bool all;
        qint64 type;
    };
    // The book decides the type, 1 for favourites and 2 for wrong words, whether all words or only
    // some are checked.
    for (const Case &c : {Case{SavedWordbookDetailKind::collect, true, 1}, Case{SavedWordbookDetailKind::wrong, true, 2},
                          Case{SavedWordbookDetailKind::collect, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.type) + (c.all ? " all" : " partial"));
        subscription = {};
        movra::test::processPending();
        core::AppToast::resetForTests();
        kind = c.kind;
        open(page(kind, 1, 10, 1, 30));
        controller().toggleEditMode();
        if (c.all) {
            controller().checkAll(true);
        } else {
            controller().handleCheck(2);
            controller().handleCheck(5);
        }
        controller().selectThemeConfirm();
        const Json sent = body(kBatch);
        EXPECT_EQ(sent["isAllCheck"], c.all ? 1 : 0);
        EXPECT_EQ(sent["type"], c.type);
        // Checking all puts just the ten loaded words in the list, although the book counts 30;
        // isAllCheck carries the rest of the meaning.
        EXPECT_EQ(sent["idList"].size(), c.all ? 10u : 2u);
        reply(kBatch, nullptr);
        EXPECT_EQ(state().wordList.empty(), c.all);
        // After a full delete the total is 0, including the 20 words that were never loaded. After
        // a partial one it is 30 - 2 = 28, and edit mode stays on with nothing checked.
        EXPECT_EQ(state().totalSize, c.all ? 0 : 28);
        EXPECT_EQ(state().showAllcheck, !c.all);
        EXPECT_TRUE(state().selectWordList.empty());
        EXPECT_EQ(toasts(), QStringList{QStringLiteral("删除成功")});
    }
}

TEST_F(SavedWordbookDetailControllerTest, ConfirmWithNothingCheckedSendsNothing)
{
    open();
    controller().toggleEditMode();
    controller().selectThemeConfirm();
    // Pending events run first, so a request sent with a delay would be counted too.
    movra::test::processPending();
    EXPECT_EQ(api->count(kBatch), 0u);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("请选择单词")});
}

TEST_F(SavedWordbookDetailControllerTest, FailedDeletesChangeNothingAndASingleRemoveUsesTheBooksPath)
{
    open();
    controller().toggleEditMode();
    controller().handleCheck(1);
    controller().selectThemeConfirm();
    fail(kBatch);
    EXPECT_EQ(ids(), range(1, 10));
    EXPECT_EQ(state().selectWordList, std::vector<qint64>{1});

    const QString cancel = QStringLiteral("userCollectWordV2/cancelCollectWord");
    controller().deleteModalShow(4);
    // removeSingle takes no id: it uses the one deleteModalShow stored. A failure keeps that id,
    // so the second call works without opening the dialog again.
    controller().removeSingle();
    fail(cancel);
    EXPECT_EQ(state().removeWordId, 4);
    controller().removeSingle();
    reply(cancel, nullptr);
    // The word is named by its wordsBasicId, 4, and not by its collectId, 1004.
    EXPECT_EQ(body(cancel).dump(), Json({{"wordsBasicId", 4}}).dump());
    EXPECT_EQ(state().wordList.size(), 9u);
    EXPECT_EQ(state().totalSize, 29);
    EXPECT_EQ(state().removeWordId, -1);
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("删除失败"), QStringLiteral("删除失败"), QStringLiteral("移除成功")}));
}

TEST_F(SavedWordbookDetailControllerTest, AReplyAfterThePageClosedIsDropped)
{
    open();
    controller().toggleMaster(1);
    controller().loadMore();
    // Both requests must be on their way before the page closes; otherwise the replies below would
    // have nothing to reach.
    ASSERT_TRUE(pending(kMaster));
    ASSERT_TRUE(pending(kCollect));
    subscription = {};
    movra::test::processPending();
    // On an open page this refusal would roll back the mark and show a message. With the listener
    // gone, it must do neither.
    reply(kMaster, nullptr, 500);
    reply(kCollect, page(kind, 11, 10, 1, 30));
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace saved_detail_test
} // namespace movra::features::wordbook::my_book
