// The unit word editor's controller on held requests behind the real
// repository: pages of 15 after the last loaded id, moves inside the loaded
// list, unit switches and reloads that make older replies stale, and edits
// that go out in tap order and land on their own words.

#include "features/wordbook/my_book/presentation/providers/unit_word_edit_list_controller.h"

#include "features/wordbook/my_book/presentation/pages/unit_word_edit_list_page.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace movra::features::wordbook::my_book::unit_words {
namespace {

using platform::Json;
using EditorValue = platform::AsyncValue<UnitWordEditListState>;
// The held API files its requests under these paths, and the tests answer and count calls by them.
const QString kWords = QStringLiteral("userSelfBookV2/getSelfBookWords");
const QString kRemove = QStringLiteral("userSelfBookV2/removeSelfBookWords");
const QString kMove = QStringLiteral("userSelfBookV2/userSelfBookUnitWordsMove");
const QString kUnits = QStringLiteral("userSelfBookV2/getSelfBookUnitList");
constexpr qint64 kBook = 5;
constexpr qint64 kUnit = 11;

// Words first .. first + count - 1; haveNextPage only when given.
Json page(qint64 first, qint64 count, std::optional<qint64> next = std::nullopt)
{
    Json words = Json::array();
    for (qint64 id = first; id < first + count; ++id)
        words.push_back({{"wordsBasicId", id}, {"wordName", "w" + std::to_string(id)}});
    // The total stays 40 whatever count is asked for, so it does not follow the length of the
    // page.
    Json reply{{"wordsListData", words}, {"wordsNum", 40}};
    // Without a value the key is left out altogether, which is a different reply from one that
    // says 0.
    if (next)
        reply["haveNextPage"] = *next;
    return reply;
}

// The ids expected for an unbroken run of words: range(16, 15) is 16 to 30.
std::vector<qint64> range(qint64 first, qint64 count)
{
    std::vector<qint64> ids;
    for (qint64 id = first; id < first + count; ++id)
        ids.push_back(id);
    return ids;
}

// Type 1 loads words from the server. A test passes 2 to get a unit that sends no word request.
router::UnitWordEditListParams paramsOf(qint64 unitType = 1)
{
    router::UnitWordEditListParams params;
    params.bookId = kBook;
    params.unitId = kUnit;
    params.unitName = QStringLiteral("Unit 1");
    params.unitType = unitType;
    return params;
}

// Runs `task`, then tells whether it threw and that it ended.
QCoro::Task<void> settle(QCoro::Task<void> task, bool *failed, bool *ended)
{
    try {
        // The task was moved into this coroutine, so it stays alive while it is awaited. Both
        // flags must outlive the run.
        co_await std::move(task);
    } catch (...) {
        *failed = true;
    }
    *ended = true;
}

// The optional stays empty until the answer is in, which lets a test tell "not yet" from an empty
// unit list. The controller and the target are raw pointers and must outlive the coroutine.
QCoro::Task<void> collectUnits(UnitWordEditListController *owner, std::optional<std::vector<SelfBookUnitDataBean>> *into)
{
    *into = co_await owner->loadUnits();
}

class UnitWordEditListControllerTest : public ::testing::Test
{
public:
    UnitWordEditListControllerTest() { core::AppToast::resetForTests(); }
    ~UnitWordEditListControllerTest() override
    {
        // The subscription is let go while the container is still alive, and then the shared toast
        // queue is emptied for the next test.
        subscription = {};
        core::AppToast::resetForTests();
    }

    // Opens the unit with a first page of words 1..15 and more to come.
    void open(Json first = page(1, 15, 1))
    {
        // Listening is what sends the first word request, so it has to come before the reply.
        subscription = container.listen(unitWordEditListControllerProvider(params), [](const EditorValue &) {});
        reply(kWords, std::move(first));
        ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    }
    UnitWordEditListController &controller()
    {
        // The lookup keeps using the opening parameters after a unit switch, because the switch
        // changes the controller's state and not the key it is found by.
        return container.read(unitWordEditListControllerProvider(params).notifier());
    }
    EditorValue value() { return container.read(unitWordEditListControllerProvider(params)); }
    UnitWordEditListState state() { return value().value(); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        for (const auto &word : state().wordList)
            shown.push_back(word.wordsBasicId.value_or(0));
        return shown;
    }
    // Answers the next request held on the path, so with two on one path the earlier one is
    // answered first. The tests on stale replies rely on that. It fails when nothing is waiting.
    void reply(const QString &path, Json data, int code = 200)
    {
        ASSERT_TRUE(api->answerNext(path, std::move(data), code)) << path.toStdString();
    }
    // Counts just the requests still held, while count() on the API includes the answered ones.
    std::size_t unanswered(const QString &path) const { return api->unanswered(path); }
    Json body(const QString &path) { return api->lastBody(path); }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // Declared before the container and read at the time of listening, so a test can swap the
    // parameters before it opens the unit.
    router::UnitWordEditListParams params = paramsOf();
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(fake::repositoryOn(api))}}};
    platform::Subscription<EditorValue> subscription;
};

TEST_F(UnitWordEditListControllerTest, FortyWordsComeAsFifteenFifteenAndTen)
{
    open();
    struct Step
    {
        // The id of the last word loaded so far, which the next request starts after.
        qint64 cursor;
        Json reply;
        std::size_t shown;
        bool more;
    };
    // From 15 words the cursor is 15 and words 16 to 30 make 30. From there it is 30, and the ten
    // words to 40 arrive with haveNextPage 0, which ends the paging.
    const std::vector<Step> steps{{15, page(16, 15, 1), 30, true}, {30, page(31, 10, 0), 40, false}};
    // The first page has no word to start after and sends 0.
    EXPECT_EQ(body(kWords).dump(),
              Json({{"bookId", kBook}, {"unitId", kUnit}, {"startWordsId", 0}, {"pageSize", 15}}).dump());
    for (const Step &step : steps) {
        SCOPED_TRACE(step.cursor);
        controller().loadMore();
        EXPECT_TRUE(state().isLoadingMore);
        EXPECT_EQ(body(kWords).dump(), Json({{"bookId", kBook}, {"unitId", kUnit}, {"startWordsId", step.cursor},
                                             {"pageSize", 15}})
                                           .dump());
        // A second load more while one runs sends nothing.
        controller().loadMore();
        // One held request after two calls shows that the second was dropped and not queued.
        EXPECT_EQ(unanswered(kWords), 1u);
        reply(kWords, step.reply);
        EXPECT_EQ(ids(), range(1, static_cast<qint64>(step.shown)));
        EXPECT_EQ(state().haveNextPage, step.more);
        EXPECT_FALSE(state().isLoadingMore);
    }
    // The count is taken first because earlier pages have already added to it.
    const auto sent = api->count(kWords);
    controller().loadMore();
    movra::test::processPending();
    EXPECT_EQ(api->count(kWords), sent) << "the last page offers no more";
}

TEST_F(UnitWordEditListControllerTest, MovesStayInsideTheLoadedList)
{
    open();
    struct Case
    {
        const char *name;
        int index;
        int moveType;
        std::optional<qint64> sentMoveType;
        std::vector<qint64> after;
    };
    // Word 3 moved up from index 2 trades places with word 2.
    std::vector<qint64> swappedUp = range(1, 15);
    std::swap(swappedUp[1], swappedUp[2]);
    std::vector<qint64> swappedDown = range(1, 15);
    std::swap(swappedDown[13], swappedDown[14]);
    // The cases run on one list, so their order matters: "back down" takes word 3 from index 1 to
    // where it started, and the last case relies on the restored order. Word 15 cannot move down
    // although the server has more words, since its next neighbour is not loaded.
    const std::vector<Case> cases{
        {"the first word up", 0, 1, std::nullopt, range(1, 15)},
        {"the last loaded word down while more pages exist", 14, 2, std::nullopt, range(1, 15)},
        {"off the list", 15, 1, std::nullopt, range(1, 15)},
        {"a word up", 2, 1, 1, swappedUp},
        {"back down", 1, 2, 2, range(1, 15)},
        {"another value moves down", 13, 7, 2, swappedDown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto sent = api->count(kMove);
        // Index 15 is clamped to 14 so that at() does not throw. The id read for it is never
        // compared, because that case sends nothing.
        const qint64 wordId = ids().at(std::min<std::size_t>(static_cast<std::size_t>(c.index), 14));
        controller().moveWord(c.index, c.moveType);
        movra::test::processPending();
        if (!c.sentMoveType) {
            EXPECT_EQ(api->count(kMove), sent);
            continue;
        }
        ASSERT_EQ(api->count(kMove), sent + 1);
        EXPECT_EQ(body(kMove).dump(), Json({{"bookId", kBook}, {"unitId", kUnit}, {"wordsId", wordId},
                                            {"moveType", *c.sentMoveType}})
                                          .dump());
        reply(kMove, nullptr);
        EXPECT_EQ(ids(), c.after);
    }
    EXPECT_TRUE(toasts().isEmpty()) << "a move has no toast";
}

TEST_F(UnitWordEditListControllerTest, ASwitchDuringALoadShowsOnlyTheNewUnit)
{
    open();
    controller().loadMore();
    controller().switchUnit(12, QStringLiteral("Unit 2"));
    EXPECT_FALSE(value().hasValue()) << "a switch passes through loading";
    EXPECT_EQ(body(kWords)["unitId"], 12);
    EXPECT_EQ(body(kWords)["startWordsId"], 0);
    // This answers the load more sent for unit 11 before the switch. Its words must not appear,
    // nor may it end the loading state that belongs to unit 12.
    reply(kWords, page(16, 15, 1));
    EXPECT_FALSE(value().hasValue()) << "the old unit's page is dropped";
    reply(kWords, page(200, 3));
    EXPECT_EQ(ids(), range(200, 3));
    EXPECT_EQ(state().unitName, QStringLiteral("Unit 2"));
    EXPECT_EQ(state().unitId, 12);
    EXPECT_FALSE(state().isLoadingMore);
    // The parameters still name unit 11, so the controller has to keep the current unit itself.
    EXPECT_EQ(controller().unitId(), 12);

    // A second switch discards the first.
    controller().switchUnit(13, QStringLiteral("Unit 3"));
    controller().switchUnit(14, QStringLiteral("Unit 4"));
    // The first reply belongs to Unit 3, which the second switch has already replaced, so just the
    // four words of Unit 4 may show.
    reply(kWords, page(300, 2));
    reply(kWords, page(400, 4));
    EXPECT_EQ(ids(), range(400, 4));
    EXPECT_EQ(state().unitName, QStringLiteral("Unit 4"));

    // A failed switch is the error state.
    controller().switchUnit(15, QStringLiteral("Unit 5"));
    // No old list is kept here, unlike after a failed refresh: the switch had already left the
    // value state.
    reply(kWords, nullptr, 500);
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasError(); }));
}

TEST_F(UnitWordEditListControllerTest, FailedLoadsClearTheFlagAndReachTheCaller)
{
    open();
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<void>(UnitWordEditListController &)> run;
    };
    const std::vector<Case> cases{
        {"load more", [](UnitWordEditListController &owner) { return owner.loadMore(); }},
        {"pull to refresh", [](UnitWordEditListController &owner) { return owner.refreshAll(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool failed = false;
        bool ended = false;
        // The wait below is on the end of the run and not on the failure, so a run that succeeds
        // by mistake is caught by the check on the flag instead of by a timeout.
        auto running = settle(c.run(controller()), &failed, &ended);
        reply(kWords, nullptr, 500);
        ASSERT_TRUE(movra::test::runUntil([&] { return ended; }));
        EXPECT_TRUE(failed);
        EXPECT_EQ(ids(), range(1, 15)) << "the list stays";
        EXPECT_FALSE(state().isLoadingMore);
        // The flag for more pages survives the failure, so the pupil can try again. The second
        // case also needs the first to leave the list as it was.
        EXPECT_TRUE(state().haveNextPage);
    }
}

TEST_F(UnitWordEditListControllerTest, ARefreshKeepsTheListUntilItsReplyAndSupersedesALoadMore)
{
    open();
    controller().loadMore();
    controller().refreshAll();
    // A refresh keeps showing the old words while it waits, where a unit switch goes through
    // loading.
    EXPECT_EQ(ids(), range(1, 15));
    EXPECT_EQ(body(kWords)["startWordsId"], 0);
    // This is the reply to the load more. Had it been appended, the list would run to 30 before
    // the refresh replaced it.
    reply(kWords, page(16, 15, 1));
    EXPECT_EQ(ids(), range(1, 15)) << "the superseded page is dropped";
    reply(kWords, page(50, 15, 0));
    EXPECT_EQ(ids(), range(50, 15));
    EXPECT_FALSE(state().haveNextPage);
    // The superseded load more must not leave its loading flag set, or later calls would be taken
    // for a second load.
    EXPECT_FALSE(state().isLoadingMore);
}

TEST_F(UnitWordEditListControllerTest, AnotherUnitTypeLoadsNothingAndOffersNoPaging)
{
    // The parameters pick the controller, so they have to change before the first listen.
    params = paramsOf(2);
    subscription = container.listen(unitWordEditListControllerProvider(params), [](const EditorValue &) {});
    // No reply is given, so the value has to come without the server.
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    EXPECT_TRUE(state().wordList.empty());
    EXPECT_FALSE(state().haveNextPage);
    EXPECT_EQ(state().unitName, QStringLiteral("Unit 1"));
    controller().loadMore();
    controller().refreshAll();
    controller().switchUnit(12, QStringLiteral("Unit 2"));
    movra::test::processPending();
    EXPECT_EQ(api->count(kWords), 0u);
    // The switch still takes over the new name although it sends no request.
    EXPECT_EQ(state().unitName, QStringLiteral("Unit 2"));
}

TEST_F(UnitWordEditListControllerTest, ADeleteTellsItsSuccessAndRemovesItsWordWhereverItIsNow)
{
    open();
    // Index 4 is word 5, and the request carries that id.
    controller().deleteWord(4);
    EXPECT_EQ(body(kRemove).dump(), Json({{"bookId", kBook}, {"unitId", kUnit}, {"wordsBasicId", 5}}).dump());
    // A refresh between tap and reply puts the word elsewhere.
    controller().refreshAll();
    Json reordered = page(1, 15, 1);
    // Words 1 and 5 trade places, so the refreshed list starts 5, 2, 3, 4, 1.
    std::swap(reordered["wordsListData"][0], reordered["wordsListData"][4]);
    reply(kWords, reordered);
    // Word 5 is now at index 0. Removing by the tapped index 4 would take word 1, which the
    // expected list still holds.
    reply(kRemove, nullptr);
    std::vector<qint64> expected{2, 3, 4, 1};
    for (qint64 id = 6; id <= 15; ++id)
        expected.push_back(id);
    EXPECT_EQ(ids(), expected);
    EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(UnitWordEditListController::kDeleted)});
}

TEST_F(UnitWordEditListControllerTest, ARepliedEditAfterASwitchChangesNothing)
{
    open();
    // Word 4 up, then word 7 removed, both tapped while unit 11 is shown.
    controller().moveWord(3, 1);
    controller().deleteWord(6);
    EXPECT_EQ(unanswered(kMove), 1u);
    EXPECT_EQ(unanswered(kRemove), 0u) << "the delete waits for the move";
    controller().switchUnit(12, QStringLiteral("Unit 2"));
    // Unit 12 gets the same ids 1 to 15 on purpose: an old edit matched by word id alone would
    // visibly change this list.
    reply(kWords, page(1, 15, 1));
    reply(kMove, nullptr);
    // The delete still goes out for the unit and word it was tapped for.
    EXPECT_EQ(body(kRemove).dump(), Json({{"bookId", kBook}, {"unitId", kUnit}, {"wordsBasicId", 7}}).dump());
    reply(kRemove, nullptr);
    EXPECT_EQ(ids(), range(1, 15)) << "unit 12's same ids are untouched";
    EXPECT_EQ(state().unitId, 12);
}

TEST_F(UnitWordEditListControllerTest, EditsGoOutInTapOrderAndLandOnTheirWords)
{
    open();
    // Tapped on the list as shown: word 4 up, word 9 down, word 10 removed.
    controller().moveWord(3, 1);
    // Index 8 is word 9 and, in the next call, index 9 is word 10. The ids are fixed at the tap,
    // before any of the three edits has landed.
    controller().moveWord(8, 2);
    controller().deleteWord(9);
    EXPECT_EQ(unanswered(kMove), 1u);
    EXPECT_EQ(body(kMove)["wordsId"], 4);
    reply(kMove, nullptr);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(body(kMove)["wordsId"], 9);
    // The delete waits for both moves, not just for the first one.
    EXPECT_EQ(unanswered(kRemove), 0u);
    reply(kMove, nullptr);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 4, 3, 5, 6, 7, 8, 10, 9, 11, 12, 13, 14, 15}));
    // Word 10 stands where word 9 was tapped away: the delete still finds it.
    EXPECT_EQ(body(kRemove)["wordsBasicId"], 10);
    reply(kRemove, nullptr);
    // Word 9 took index 9 when it moved down, so a delete by index would have removed it instead
    // of word 10.
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 4, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}));
}

TEST_F(UnitWordEditListControllerTest, ARefusedEditChangesNothingAndIsToldOnce)
{
    open();
    // Word 4 has a neighbour on both sides, so the request goes out and the refusal comes from the
    // server.
    controller().moveWord(3, 2);
    reply(kMove, nullptr, 400);
    movra::test::processPending();
    EXPECT_EQ(toasts().size(), 1);
    controller().deleteWord(0);
    reply(kRemove, nullptr, 400);
    movra::test::processPending();
    EXPECT_EQ(ids(), range(1, 15));
    // The queue is not emptied between the two edits, so a total of two means one message for each
    // refusal.
    EXPECT_EQ(toasts().size(), 2);
    EXPECT_FALSE(toasts().contains(QString::fromUtf8(UnitWordEditListController::kDeleted)));
}

TEST_F(UnitWordEditListControllerTest, UnitsComeFromTheBooksUnitList)
{
    open();
    std::optional<std::vector<SelfBookUnitDataBean>> units;
    auto asking = collectUnits(&controller(), &units);
    reply(kUnits, Json{{"unitList", Json::array({Json{{"courseId", 11}, {"courseName", "A"}},
                                                 Json{{"courseId", 12}, {"courseName", "B"}}})}});
    ASSERT_TRUE(movra::test::runUntil([&] { return units.has_value(); }));
    ASSERT_EQ(units->size(), 2u);
    // Emptied so that the next wait ends on the second answer and not on the first one still
    // stored.
    units.reset();
    auto again = collectUnits(&controller(), &units);
    // A reply without unitList counts as a book with no units, not as a failure.
    reply(kUnits, Json::object());
    ASSERT_TRUE(movra::test::runUntil([&] { return units.has_value(); }));
    EXPECT_TRUE(units->empty());
}

TEST(UnitWordEditListPageRulesTest, TitlesAndTheDrawersMark)
{
    // Eleven characters still fit. The twelve-character name is cut to its first six plus three
    // dots.
    const std::vector<std::pair<QString, QString>> titles{
        {QStringLiteral("Unit 1"), QStringLiteral("Unit 1")},
        {QStringLiteral("一二三四五六七八九十一"), QStringLiteral("一二三四五六七八九十一")},
        {QStringLiteral("一二三四五六七八九十一二"), QStringLiteral("一二三四五六...")},
        {QString(), QString()},
    };
    for (const auto &[name, shown] : titles)
        EXPECT_EQ(UnitWordEditListPage::shortTitle(name), shown) << name.toStdString();

    std::vector<SelfBookUnitDataBean> units(3);
    units[0].courseId = 11;
    units[1].courseId = 12;
    // Two units share id 12, and the mark goes to the first of them, index 1.
    units[2].courseId = 12;
    // An id that is not in the list falls back to the first unit.
    const std::vector<std::pair<qint64, int>> marks{{11, 0}, {12, 1}, {99, 0}};
    for (const auto &[unitId, mark] : marks)
        EXPECT_EQ(unitDrawerIndex(units, unitId), mark) << unitId;
    // With no units there is no row to mark, so the answer is -1 and not the fallback 0.
    EXPECT_EQ(unitDrawerIndex({}, 11), -1);
}

} // namespace
} // namespace movra::features::wordbook::my_book::unit_words
