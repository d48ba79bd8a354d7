// The candy-rush controller over a scripted server, on the fake clock: the
// pair check and its 50 ms follow-up, the taps that change nothing, the
// next board 500 ms after a board empties, completion, the empty source,
// the clock, the daily task, failed boards and their retry.

#include "features/wordbook/candy_rush/candy_rush_cards_model.h"
#include "features/wordbook/candy_rush/candy_rush_controller.h"

#include "tests/features/wordbook/candy_rush/candy_rush_api.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::candy_rush {
namespace {

using platform::Json;
using State = platform::AsyncValue<CandyRushState>;
using Effect = CandyRushController::Effect;
using namespace std::chrono_literals;

// Effects are compared by value; the address is empty because the pair sounds do not depend on a
// word.
const Effect kSuccess = CandyRushAudioEffect{CandyRushAudioEffectType::success, {}};
const Effect kFailure = CandyRushAudioEffect{CandyRushAudioEffectType::failure, {}};

// Builds the address in the same pattern as card() and crushBoardJson, so that the effect of
// tapping card(2, "pear") equals wordOf("pear"). The word must be plain Latin text.
Effect wordOf(const char *word)
{
    return CandyRushAudioEffect{CandyRushAudioEffectType::word,
                                QStringLiteral("https://audio.example/%1.mp3").arg(QLatin1String(word))};
}

// Makes a card to tap without looking it up on the board. Pairs are checked by id, so a Chinese
// card can go without its value; the value matters only where the test expects the word to be
// played.
WordsCrushResultBean card(qint64 id, const char *value = "")
{
    WordsCrushResultBean bean;
    bean.id = id;
    bean.value = QString::fromUtf8(value);
    bean.voiceEn = QStringLiteral("https://audio.example/%1.mp3").arg(QString::fromUtf8(value));
    return bean;
}

// Reads the matched ids a board request carried, in the order sent. A request without a body, or a
// body without the list, gives an empty result, so a test that expects ids fails on the
// comparison.
std::vector<qint64> idListOf(const platform::HttpRequest &request)
{
    std::vector<qint64> ids;
    if (const Json *body = request.jsonBody())
        for (const Json &id : body->value("idList", Json::array()))
            ids.push_back(id.get<qint64>());
    return ids;
}

// Runs the real controller, loader and repository over CrushApi. Time moves only through
// clock.advance(), while answers arrive through the real event loop, which runUntil() turns; a
// test that fetches a later board therefore needs both, first the advance and then the wait.
class CandyRushControllerTest : public ::testing::Test
{
protected:
    CandyRushControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // The test keeps its own pointer to the interceptor, so it can change the boards or hold
        // an answer after the client is built.
        client->addInterceptor(api);
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 101;
        params.courseId = 1015;
        params.wordsType = 1;
        // Two boards of two pairs, four words in all.
        api->boards = {test::crushBoardJson({{1, "apple", "苹果"}, {2, "pear", "梨"}}, 4),
                       test::crushBoardJson({{3, "plum", "李子"}, {4, "fig", "无花果"}}, 4)};
    }
    ~CandyRushControllerTest() override
    {
        // The listener goes while the storage is still in place; the container itself is destroyed
        // later, with the members.
        subscription = {};
        core::AppStorage::resetForTests();
    }

    // Opens the game and waits for its first board.
    CandyRushController &open()
    {
        // The callback is empty because the listener is there to keep the game alive: once it is
        // dropped, the container disposes of the provider.
        subscription = container->listen(candyRushControllerProvider(params), [](const State &) {});
        // The fake clock stands still during this wait, so a game starts its test at second 0
        // however long the answer takes.
        EXPECT_TRUE(movra::test::runUntil([&] { return state().hasValue() && !value().loading; }));
        return controller();
    }
    CandyRushController &controller() { return container->read(candyRushControllerProvider(params).notifier()); }
    State state() { return container->read(candyRushControllerProvider(params)); }
    // Returns a snapshot, so call it again after a tap or an advance to see the change.
    CandyRushState value() { return state().value(); }
    // Both cards of a pair, the English first; the effect of the second tap.
    Effect pair(qint64 en, qint64 ch)
    {
        // The effect of the English tap is dropped here; a test that cares about it taps the cards
        // itself.
        controller().enItemClick(card(en));
        return controller().chItemClick(card(ch));
    }
    // Matches the pair and lets its follow-up run.
    void match(qint64 id)
    {
        // Both ids are the same, so the pair is right. The advance covers only the 50 ms
        // follow-up: after the last pair of a board the next-board wait of 500 ms has just begun
        // and no request has been sent.
        EXPECT_EQ(pair(id, id), kSuccess);
        clock.advance(CandyRushController::kPairDelay);
    }
    bool boardArrived()
    {
        // Call this only after the 500 ms wait has been advanced. Until then the emptied board
        // still shows its cards with loading false, and the condition would hold at once for the
        // old board.
        return movra::test::runUntil([&] { return !value().loading && !value().wordsCrushNameList.empty(); });
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Declared ahead of the client and container, so the fake clock is in place before they are
    // built and is removed after they are gone.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<test::CrushApi> api = std::make_shared<test::CrushApi>();
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    // Only the repository is replaced. Tests that need a fresh game build a new container in the
    // same way and keep the api and the storage.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    // Declared after the container, so it is released first.
    platform::Subscription<State> subscription;
    router::CandyRushParams params;
};

// crushBoardJson puts each Chinese card at the front, so the server sends 梨 before 苹果 while the
// English list starts with apple. The state must keep both orders. The game counts 4 words, this
// board 2.
TEST_F(CandyRushControllerTest, TheFirstBoardKeepsTheServersOrders)
{
    open();
    const CandyRushState first = value();
    EXPECT_EQ(first.wordsNum, 4);
    EXPECT_EQ(first.nowPageWordsNum, 2);
    ASSERT_EQ(first.wordsCrushNameList.size(), 2u);
    EXPECT_EQ(first.wordsCrushNameList[0].value, QStringLiteral("apple"));
    EXPECT_EQ(first.wordsTranslationList[0].value, QStringLiteral("梨"));
    ASSERT_EQ(api->to(QStringLiteral("bookV2/getBookCourseWordsCrush")).size(), 1u);
    // Nothing is matched yet, so idList goes out as an empty array and is not left out.
    EXPECT_EQ(*api->requests.back().jsonBody(),
              (Json{{"bookId", 101}, {"courseId", 1015}, {"idList", Json::array()}, {"wordsType", 1}}));
}

// The tap itself only marks the pair as correct. At 49 ms the word is still not counted; at 50 ms
// id 1 joins rightWordsId, the board count drops from 2 to 1 and both selections return to 0,
// which means none.
TEST_F(CandyRushControllerTest, ARightPairTurnsCorrectThenHiddenFiftyMillisecondsLater)
{
    open();
    EXPECT_EQ(controller().enItemClick(card(1, "apple")), std::nullopt) << "show-English mode plays nothing";
    EXPECT_EQ(controller().chItemClick(card(1)), kSuccess);
    EXPECT_EQ(value().nowClickStatus, WordMatchStatus::correct);
    EXPECT_EQ(value().enClickId, 1);
    EXPECT_EQ(value().chClickId, 1);
    clock.advance(49ms);
    EXPECT_TRUE(value().rightWordsId.empty());
    clock.advance(1ms);
    EXPECT_EQ(value().rightWordsId, std::vector<qint64>{1});
    EXPECT_EQ(value().nowPageWordsNum, 1);
    EXPECT_EQ(value().enClickId, 0);
    EXPECT_EQ(value().chClickId, 0);
    EXPECT_EQ(value().nowClickStatus, WordMatchStatus::idle);
}

// Follows the same 50 ms timing as a right pair, but the follow-up only clears the selection: no
// id is added to rightWordsId.
TEST_F(CandyRushControllerTest, AWrongPairIsWrongForFiftyMillisecondsThenBothAreCleared)
{
    open();
    EXPECT_EQ(pair(1, 2), kFailure);
    EXPECT_EQ(value().nowClickStatus, WordMatchStatus::incorrect);
    clock.advance(49ms);
    EXPECT_EQ(value().enClickId, 1);
    clock.advance(1ms);
    EXPECT_EQ(value().enClickId, 0);
    EXPECT_EQ(value().chClickId, 0);
    EXPECT_EQ(value().nowClickStatus, WordMatchStatus::idle);
    EXPECT_TRUE(value().rightWordsId.empty());
}

// Each row sets the mode, prepares a selection or a match, and then makes one tap that must not
// start a pair check. The expected ids are the selections left after that tap, with 0 for none.
TEST_F(CandyRushControllerTest, TapsThatPairNothing)
{
    const struct
    {
        const char *name;
        // Passed to sectionChange(): 0 shows the English, 1 is listening mode.
        int mode;
        std::function<void(CandyRushController &)> before;
        std::function<Effect(CandyRushController &)> tap;
        Effect effect;
        qint64 enClickId;
        qint64 chClickId;
    } cases[] = {
        {"a matched English card", 0, [this](auto &) { match(1); },
         [](auto &c) { return c.enItemClick(card(1, "apple")); }, std::nullopt, 0, 0},
        {"a matched Chinese card", 0, [this](auto &) { match(1); }, [](auto &c) { return c.chItemClick(card(1)); },
         std::nullopt, 0, 0},
        {"the selected Chinese card again", 0, [](auto &c) { c.chItemClick(card(2)); },
         [](auto &c) { return c.chItemClick(card(2)); }, std::nullopt, 0, 2},
        {"the selected English card again replays it", 0, [](auto &c) { c.enItemClick(card(2, "pear")); },
         [](auto &c) { return c.enItemClick(card(2, "pear")); }, wordOf("pear"), 2, 0},
        {"an English card alone in listening mode", 1, [](auto &) {},
         [](auto &c) { return c.enItemClick(card(2, "pear")); }, wordOf("pear"), 2, 0},
        {"an English card alone in show-English mode", 0, [](auto &) {},
         [](auto &c) { return c.enItemClick(card(2, "pear")); }, std::nullopt, 2, 0},
        {"a card without id never pairs", 0, [](auto &c) { c.enItemClick(card(2, "pear")); },
         [](auto &c) { return c.chItemClick(WordsCrushResultBean{}); }, std::nullopt, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old listener is dropped before its container is replaced. The api carries on through
        // the rows, so the rows after the first open on the second board; the taps still work
        // because they use cards made by card().
        subscription = {};
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        auto &game = open();
        game.sectionChange(c.mode);
        c.before(game);
        // Holds id 1 in the two rows that match it first and is empty in the others; the tap must
        // leave it as it is.
        const auto matched = value().rightWordsId;
        EXPECT_EQ(c.tap(game), c.effect);
        EXPECT_EQ(value().enClickId, c.enClickId);
        EXPECT_EQ(value().chClickId, c.chClickId);
        EXPECT_EQ(value().nowClickStatus, WordMatchStatus::idle);
        EXPECT_EQ(value().rightWordsId, matched);
        // Twice the pair delay, so a check started by mistake would have shown up in rightWordsId
        // by now.
        clock.advance(100ms);
        EXPECT_EQ(value().rightWordsId, matched);
    }
}

// While a checked pair waits for its follow-up, taps on either side are refused, whether the pair
// was right or wrong. Otherwise the follow-up could act on a card that was never checked.
TEST_F(CandyRushControllerTest, AnotherCardTappedWhileAPairSettlesChangesNothing)
{
    open();
    EXPECT_EQ(pair(1, 1), kSuccess);
    clock.advance(20ms);
    const CandyRushState pending = value();
    EXPECT_EQ(controller().enItemClick(card(2, "pear")), std::nullopt);
    EXPECT_EQ(controller().chItemClick(card(2)), std::nullopt);
    // The whole state can be compared, time included, because the clock has not moved since the
    // snapshot.
    EXPECT_EQ(value(), pending);
    // 20 ms have passed already, so these 30 ms complete the 50.
    clock.advance(30ms);
    EXPECT_EQ(value().rightWordsId, std::vector<qint64>{1}) << "the checked pair, not the card tapped after it";
    EXPECT_EQ(value().enClickId, 0);
    // The same for a wrong pair: the taps wait for its clearing.
    EXPECT_EQ(pair(2, 1), std::nullopt) << "1 is matched: its Chinese card does nothing";
    // The refused tap on 1 left English card 2 selected, so Chinese card 3 now makes a wrong pair
    // with it.
    controller().chItemClick(card(3));
    EXPECT_EQ(value().chClickId, 3);
    EXPECT_EQ(value().nowClickStatus, WordMatchStatus::incorrect);
    // Card 2 would be the right partner, but it has to wait until the wrong pair is cleared.
    EXPECT_EQ(controller().chItemClick(card(2)), std::nullopt);
    EXPECT_EQ(value().chClickId, 3);
    clock.advance(50ms);
    EXPECT_EQ(value().chClickId, 0);
    // A wrong pair uses nothing up: word 2 can still be matched.
    EXPECT_EQ(pair(2, 2), kSuccess);
}

TEST_F(CandyRushControllerTest, AnEmptyBoardWaitsHalfASecondThenAsksForTheNextWithEveryMatchedId)
{
    open();
    match(1);
    match(2);
    EXPECT_EQ(value().nowPageWordsNum, 0);
    EXPECT_FALSE(value().loading);
    EXPECT_EQ(value().wordsCrushNameList.size(), 2u) << "the emptied board stays for 500 ms";
    auto held = std::make_shared<movra::test::Deferred<bool>>();
    // The hold must be set before the wait ends, since the server picks it up when the board
    // request arrives.
    api->heldBoard = held;
    clock.advance(499ms);
    EXPECT_EQ(api->boardRequests().size(), 1u);
    clock.advance(1ms);
    // Waits until the request has reached the server, so the loading state can be seen before any
    // answer exists.
    ASSERT_TRUE(movra::test::runUntil([&] { return held->isWaitedOn(); }));
    EXPECT_TRUE(value().loading);
    EXPECT_TRUE(value().wordsCrushNameList.empty());
    held->resolve(true);
    ASSERT_TRUE(boardArrived());
    ASSERT_EQ(api->boardRequests().size(), 2u);
    // The ids go out in the order they were matched, so that the server can leave those words out.
    EXPECT_EQ(idListOf(api->boardRequests().back()), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(value().wordsCrushNameList[0].value, QStringLiteral("plum"));
    EXPECT_EQ(value().nowPageWordsNum, 2);

    // The last pair of the game: no further board, the clock stands.
    match(3);
    // The fourth match reaches wordsNum, which is 4, so the board is cleared without a fetch.
    match(4);
    EXPECT_TRUE(value().isComplete());
    EXPECT_TRUE(value().wordsCrushNameList.empty());
    const qint64 end = value().startTime;
    // Far longer than the 500 ms wait; the pending events are then run so that a stray request
    // would be recorded.
    clock.advance(5s);
    movra::test::processPending();
    EXPECT_EQ(api->boardRequests().size(), 2u);
    EXPECT_EQ(value().startTime, end);
}

// A board with a card without id on each side: the cards are hidden, take
// no taps and are not counted, so the board empties and the game goes on.
TEST_F(CandyRushControllerTest, CardsWithoutIdNeitherCountNorJamTheBoard)
{
    Json first = test::crushBoardJson({{1, "apple", "苹果"}, {2, "pear", "梨"}}, 4);
    // The two extra cards lack an id in different ways: the English one has no such key, the
    // Chinese one has it as null. Both are appended, so back() finds them in the lists.
    first["wordsCrushName"].push_back({{"value", "kiwi"}});
    first["wordsTranslation"].push_back({{"id", nullptr}, {"value", "猕猴桃"}});
    api->boards[0] = first;
    open();
    EXPECT_EQ(value().nowPageWordsNum, 2);
    // Goes through both modes and both sides, since the extra card must stay hidden in all four
    // combinations.
    for (const bool listening : {false, true}) {
        controller().sectionChange(listening ? 1 : 0);
        for (const bool english : {true, false}) {
            SCOPED_TRACE(english ? "English" : "Chinese");
            const CandyRushCardRow row = candyRushCardRows(value(), english).back();
            EXPECT_EQ(row.status, CandyRushCardStatus::hidden);
            EXPECT_FALSE(row.playing);
        }
    }
    // Back to show-English mode for the taps.
    controller().sectionChange(0);

    controller().enItemClick(card(1, "apple"));
    // Taps the card as it was parsed from the answer, not one made by card(), so that the missing
    // id is handled as the game would meet it.
    EXPECT_EQ(controller().enItemClick(value().wordsCrushNameList.back()), std::nullopt);
    EXPECT_EQ(controller().chItemClick(value().wordsTranslationList.back()), std::nullopt);
    EXPECT_EQ(value().enClickId, 1) << "the selection stays";
    EXPECT_EQ(controller().chItemClick(card(1)), kSuccess);
    clock.advance(CandyRushController::kPairDelay);
    match(2);
    EXPECT_EQ(value().nowPageWordsNum, 0);
    // The board could only empty because the extra cards were left out of the count; otherwise no
    // next board would be asked for.
    clock.advance(CandyRushController::kNextBoardDelay);
    ASSERT_TRUE(boardArrived());
    match(3);
    match(4);
    EXPECT_TRUE(value().isComplete());
}

// Completion compares the matched count with wordsNum and must also accept a larger count. In the
// second row two words are matched when the next board reports only 1, and a test for equality
// would never end that game.
TEST_F(CandyRushControllerTest, AMatchedCountThatReachesOrPassesWordsNumCompletes)
{
    const struct
    {
        const char *name;
        qint64 firstWordsNum;
        qint64 secondWordsNum;
        std::vector<qint64> matches;
    } cases[] = {
        {"reached with pairs left on the board", 1, 1, {1}},
        {"passed: the next board counts fewer words than were matched", 4, 1, {1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        // The api outlives each row, so the answer index is set back; without this the second row
        // would open on the board with plum.
        api->served = 0;
        api->boards = {test::crushBoardJson({{1, "apple", "苹果"}, {2, "pear", "梨"}}, c.firstWordsNum),
                       test::crushBoardJson({{3, "plum", "李子"}}, c.secondWordsNum)};
        open();
        for (const qint64 id : c.matches)
            match(id);
        // Covers the 500 ms wait for the next board, which only the second row needs; the first is
        // complete with pear still unmatched.
        clock.advance(600ms);
        ASSERT_TRUE(movra::test::runUntil([&] { return !value().loading; }));
        EXPECT_TRUE(value().isComplete());
        const qint64 end = value().startTime;
        clock.advance(3s);
        EXPECT_EQ(value().startTime, end) << "the clock stops at completion";
    }
}

// With wordsNum 0 and nothing matched the counts are equal, yet the game must show as empty and
// not as complete. No timer may be left running, as there is no game to time.
TEST_F(CandyRushControllerTest, ASourceWithoutWordsShowsTheEmptyViewWithTheClockStill)
{
    api->boards = {test::crushBoardJson({}, 0)};
    open();
    EXPECT_TRUE(value().isEmptySource());
    EXPECT_FALSE(value().isComplete());
    clock.advance(3s);
    EXPECT_EQ(value().startTime, 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// Time here adds up to 2 s, then 50 ms and 500 ms, then 1.5 s. That makes 4.05 s, so startTime
// reads 4 and the failed fetch has cost no ticks.
TEST_F(CandyRushControllerTest, TheClockCountsSecondsFromTheFirstBoardAlsoWhileAFetchFailed)
{
    // The null entry makes the server answer the second request with a failed envelope, whose
    // message the state then shows.
    api->boards = {test::crushBoardJson({{1, "apple", "苹果"}}, 2), Json(nullptr),
                   test::crushBoardJson({{2, "pear", "梨"}}, 2)};
    open();
    clock.advance(2s);
    EXPECT_EQ(value().startTime, 2);
    match(1);
    clock.advance(500ms);
    ASSERT_TRUE(movra::test::runUntil([&] { return !value().loading; }));
    EXPECT_EQ(value().errorMessage, QStringLiteral("服务繁忙"));
    EXPECT_EQ(value().rightWordsId, std::vector<qint64>{1});
    clock.advance(1500ms);
    EXPECT_EQ(value().startTime, 4) << "ticks go on under the error view";

    // The retry asks again with the matched words and keeps the clock.
    auto held = std::make_shared<movra::test::Deferred<bool>>();
    api->heldBoard = held;
    // The task is not awaited here, because the answer is held and the state during the retry is
    // what the next lines look at.
    auto retrying = controller().refresh();
    ASSERT_TRUE(movra::test::runUntil([&] { return held->isWaitedOn(); }));
    EXPECT_TRUE(value().loading);
    EXPECT_FALSE(value().errorMessage);
    held->resolve(true);
    ASSERT_TRUE(boardArrived());
    EXPECT_EQ(idListOf(api->boardRequests().back()), std::vector<qint64>{1});
    EXPECT_EQ(value().startTime, 4);
    EXPECT_EQ(value().rightWordsId, std::vector<qint64>{1});
    EXPECT_EQ(value().wordsCrushNameList[0].value, QStringLiteral("pear"));
}

// The answer has to be merged into the state as it is when it arrives. If it were built on a copy
// taken when the request left, the mode switch and the two ticks made during the fetch would be
// lost.
TEST_F(CandyRushControllerTest, AModeSwitchAndClockTicksDuringAFetchSurviveItsAnswer)
{
    open();
    match(1);
    controller().enItemClick(card(2));
    auto held = std::make_shared<movra::test::Deferred<bool>>();
    api->heldBoard = held;
    controller().chItemClick(card(2));
    clock.advance(50ms);
    // Passes the next-board wait that began when the second pair settled.
    clock.advance(500ms);
    ASSERT_TRUE(movra::test::runUntil([&] { return held->isWaitedOn(); }));
    // Only 0.6 s of game time has passed, so no full second is counted yet; the 2 s below bring
    // the time to 2.6 s and add two ticks.
    const qint64 before = value().startTime;
    controller().sectionChange(1);
    clock.advance(2s);
    held->resolve(true);
    ASSERT_TRUE(boardArrived());
    EXPECT_EQ(value().showCurrentIndex, 1);
    EXPECT_EQ(value().startTime, before + 2);
    EXPECT_EQ(value().rightWordsId, (std::vector<qint64>{1, 2}));
}

// Seconds are split into minutes and a rest, without leading zeros: 75 gives 1 and 15, and 60
// gives 1 and 0.
TEST_F(CandyRushControllerTest, ShowTimeIsUnpadded)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "0分0秒"}, {59, "0分59秒"}, {60, "1分0秒"}, {75, "1分15秒"}, {600, "10分0秒"}};
    for (const auto &[seconds, text] : cases) {
        CandyRushState state;
        state.startTime = seconds;
        EXPECT_EQ(state.showTime(), QString::fromUtf8(text)) << seconds;
    }
}

TEST_F(CandyRushControllerTest, HomeSendsTheCheckedWordsAndAnEmptyListWhenNoneAreStored)
{
    // Set before open(), since the params select the provider that is read.
    params.navType = router::WordbookEntrySource::home;
    // The empty case runs first, because the storage is shared by both rounds and keeps the ids
    // once they are set.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "ids stored" : "nothing stored");
        subscription = {};
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        // The entry that is not a number is skipped, so the request carries 7 and 9 as numbers.
        if (stored)
            WordbookStudyStorage::setCheckedWordIds({QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("9")});
        open();
        const auto asked = api->to(QStringLiteral("bookUnit/selectWordsCrushList"));
        ASSERT_FALSE(asked.empty());
        // By the second round the list holds the requests of both games, so the last one is
        // checked.
        EXPECT_EQ(*asked.back().jsonBody(),
                  (Json{{"idList", Json::array()}, {"wordsBasicIdList", stored ? Json{7, 9} : Json::array()}}));
    }
}

// The server refuses the task, and the game still goes on to its second board with a single task
// request recorded: the refusal leads neither to a repeat nor to an error in the state.
TEST_F(CandyRushControllerTest, TheDailyTaskIsSentOncePerGameAndItsFailureNeverShows)
{
    api->refuseTask = true;
    open();
    match(1);
    match(2);
    clock.advance(500ms);
    ASSERT_TRUE(boardArrived());
    EXPECT_EQ(api->to(QStringLiteral("goods-info/completeTaskDaily")).size(), 1u);
    EXPECT_EQ(*api->to(QStringLiteral("goods-info/completeTaskDaily")).front().jsonBody(), (Json{{"taskId", 301}}));
    EXPECT_FALSE(value().errorMessage);
    EXPECT_FALSE(state().hasError());
}

TEST_F(CandyRushControllerTest, NothingIsPublishedAfterTheGameIsGone)
{
    open();
    // Leaves the 50 ms follow-up pending, and the game clock is running too, when the listener
    // goes.
    EXPECT_EQ(pair(1, 1), kSuccess);
    subscription = {};
    // The provider is not disposed of at once, so the test waits for it before moving the clock.
    ASSERT_TRUE(movra::test::runUntil([&] { return !container->exists(candyRushControllerProvider(params)); }));
    clock.advance(2s);
    // Neither the follow-up nor the clock tick may outlive the game.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
} // namespace movra::features::wordbook::candy_rush

namespace movra::features::wordbook::candy_rush {
namespace {

// Calls the loader directly, without a controller. The state is filled the same way for every
// source, and the whole body is compared, so a field too many fails as well as one missing.
TEST_F(CandyRushControllerTest, EachSourceAsksItsOwnBoardWithTheMatchedIds)
{
    using router::FastSelectType;
    const struct
    {
        FastSelectType source;
        const char *path;
        Json body;
    } rows[] = {
        {FastSelectType::bookUnit, "bookV2/getBookCourseWordsCrush",
         {{"bookId", 5}, {"courseId", 6}, {"idList", {9}}, {"wordsType", 1}}},
        {FastSelectType::collect, "userCollectWordV2/userCollectWordsCrush", {{"idList", {9}}, {"wordsType", 1}}},
        {FastSelectType::selfBook, "userSelfBookV2/getSelfBookWordsCrush",
         {{"bookId", 8}, {"idList", {9}}, {"unitId", 3}}},
        {FastSelectType::review, "userDailyLearn/userReviewWordsCrush",
         {{"bookId", 5}, {"idList", {9}}, {"studyDay", "2"}}},
        {FastSelectType::plan, "userBookPlan/userBookPlanWordsCrush", {{"bookId", 5}, {"idList", {9}}, {"bookType", 4}}},
        {FastSelectType::planReview, "userBookPlanReview/userPlanReviewWordsCrush",
         {{"bookId", 5}, {"idList", {9}}, {"studyDay", "2"}, {"bookType", 4}}},
        {FastSelectType::wrong, "userWrongWord/userWrongWordsCrush",
         {{"bookId", 5}, {"idList", {9}}, {"studyDay", "2"}, {"wordsType", 1}}},
        {FastSelectType::exam, "wordExam/getBookWordExamCrush",
         {{"idList", {9}}, {"frequencyNumType", 11}, {"frequencyType", 12}, {"wordsType", 1}, {"bookId", 5}}},
        {FastSelectType::bookStudy, "bookStudy/getBookStudyWordsCrush",
         {{"idList", {9}}, {"wordsType", 1}, {"bookId", 5}}},
        {FastSelectType::scene, "sceneBook/sceneBookWordsCrush", {{"wordsType", 1}, {"bookId", 8}, {"idList", {9}}}},
        {FastSelectType::master, "userMasterWord/userMasterWordsCrush", {{"idList", {9}}}},
        {FastSelectType::study, "userStudyWord/userStudyWordsCrush", {{"idList", {9}}, {"wordsType", 1}}},
    };
    const CandyRushLoader loader(repository);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        CandyRushState state;
        state.params.selectType = row.source;
        state.params.bookId = 5;
        state.params.bookType = 4;
        state.params.wordsType = 1;
        state.params.courseId = 6;
        // Sent under the key bookId by the selfBook and scene sources; its value differs from the
        // bookId above, so mixing up the two would show.
        state.params.selfBookId = 8;
        state.params.unitId = 3;
        // Text in the state and in the body alike: studyDay is expected as the string "2", not a
        // number.
        state.params.reviewDay = QStringLiteral("2");
        state.params.frequencyNumType = 11;
        state.params.frequencyType = 12;
        // Appears as the idList of every row.
        state.rightWordsId = {9};
        const CandyRushState loaded = movra::test::await(loader.loadWords(state));
        EXPECT_FALSE(loaded.errorMessage);
        ASSERT_FALSE(api->requests.empty());
        const QString path = api->requests.back().path;
        // Only the end is compared, so the row need not spell out what comes before it.
        EXPECT_TRUE(path.endsWith(QString::fromLatin1(row.path))) << path.toStdString();
        EXPECT_EQ(*api->requests.back().jsonBody(), row.body);
    }
}

} // namespace
} // namespace movra::features::wordbook::candy_rush
