// The PK lobby's page object without a window, on a fake clock, over a
// scripted repository and the engine's fake players: the card flow of a
// team and of a one-to-one match, the refusals and failures, the gold
// fly-in after a won battle, the rules and the grade change.

#include "features/game/presentation/word_game_lobby_page.h"

#include "features/game/presentation/word_game_lobby_controller.h"

#include "features/game/data/game_providers.h"

#include "tests/features/game/presentation/fake_game_repository.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/http/http_error.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace movra::features::game {
namespace {

using test::FakeGameRepository;
using test::fakeGameFailure;
using test::fakeGameLevel;

UserPkInfoBean lobbyPkUser(const char *name)
{
    UserPkInfoBean user;
    user.userName = QString::fromUtf8(name);
    return user;
}

// The two sides may differ in size, which the reveal test needs. The single default word is enough
// for the team card's start check; there are no boards, so the same match would be refused on card
// 0.
UserPkRecordResultBean lobbyTeamMatch(int own, int opponents)
{
    UserPkRecordResultBean match;
    match.teamInfoList = std::vector<UserPkInfoBean>{};
    match.opponentList = std::vector<UserPkInfoBean>{};
    for (int i = 0; i < own; ++i)
        match.teamInfoList->push_back(lobbyPkUser("队友"));
    for (int i = 0; i < opponents; ++i)
        match.opponentList->push_back(lobbyPkUser("对手"));
    match.wordsStudyDto = UserBookWordsStudyBean{};
    match.wordsStudyDto->wordsList = std::vector<wordbook::UserBookWordsStudyItemBean>{{}};
    return match;
}

// Words are present in either case. With boards false the match is therefore refused on card 0
// alone, while card 1 could still be played.
UserPkRecordResultBean lobbySoloMatch(bool boards)
{
    UserPkRecordResultBean match;
    match.selfInfo = lobbyPkUser("我");
    match.opponentInfo = lobbyPkUser("小红");
    if (boards)
        match.crushBean = std::vector<WordsCrushBean>{WordsCrushBean{}};
    match.wordsStudyDto = UserBookWordsStudyBean{};
    match.wordsStudyDto->wordsList = std::vector<wordbook::UserBookWordsStudyItemBean>{{}};
    return match;
}

// Builds the page object without QML: a bare item under an audio scope host, the scope's container
// and a logging fake player. Tests start the page's tasks, move the clock with run() and read the
// page, the route, the toasts and the sound log.
class WordGameLobbyPageTest : public ::testing::Test, protected test::FakeGameScope
{
protected:
    WordGameLobbyPageTest()
    {
        // The toast queue is shared by the whole process, so it is emptied before and after each
        // test.
        core::AppToast::resetForTests();
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<wordbook::test::PassThroughWordCache>(),
                                                          log, players);
        scopeHost.setRuntime(runtime);
        // The item hangs below the host that carries the runtime before the page receives it, so
        // the sounds the page plays end up in log.
        pageItem.setParentItem(&scopeHost);
        // The route starts at the lobby, which gives the later "no battle opened" checks a known
        // path to compare with.
        router().go(QStringLiteral("/game"));
        page = std::make_unique<WordGameLobbyPage>();
        page->setItem(&pageItem);
        page->setContainer(&container);
        // The constructor returns after the first load, so the tests can begin with a tap. That
        // load already accounts for one level call and one count call.
        movra::test::runUntil([this] { return page->hasState(); }, 5'000);
        // Remembers that the overlay was up even if it is closed again when a test looks. Changes
        // to the closed state are not counted.
        QObject::connect(page.get(), &WordGameLobbyPage::overlayChanged, [this] {
            if (page->matching())
                ++matchingShown;
        });
    }
    ~WordGameLobbyPageTest() override
    {
        // The page goes first, while its item, its container and the audio runtime still exist.
        // Clearing the toasts afterwards also removes one that the closing page might add.
        page.reset();
        core::AppToast::resetForTests();
    }

    platform::Router &router() { return *container.read(router::appRouterProvider); }
    QString shownPath() { return QUrl(router().currentUri()).path(); }
    // Moves the clock and then handles what the timers set off, so checks right after run() see
    // the result. Steps are relative to the present time, not absolute.
    void run(int ms)
    {
        clock.advance(platform::Millis(ms));
        movra::test::processPending();
    }
    // Reads the waiting toasts in order without taking them out, so a test that expects a fresh
    // list has to reset the queue itself.
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }
    // Whether a player loaded the sound.
    bool played(const char *sound) const
    {
        // Compares the beginning of the entry only, so anything the log adds after the sound's
        // name does not matter.
        const QString wanted = QStringLiteral("load ") + QString::fromLatin1(sound);
        return std::any_of(log->calls.cbegin(), log->calls.cend(),
                           [&](const QString &call) { return call.startsWith(wanted); });
    }

    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost scopeHost;
    // Declared before page, which holds its address, so it outlives the page.
    QQuickItem pageItem;
    std::unique_ptr<WordGameLobbyPage> page;
    int matchingShown = 0;
};

// Follows the flow to the millisecond: 1500 ms of slide, the match, a pair at 0, 2000 and 4000 ms
// after the result, and the battle at 8000 ms. With three against two the third reveal adds an own
// member while the opponents stay at 2.
TEST_F(WordGameLobbyPageTest, ATeamMatchRevealsAPairEveryTwoSecondsAndOpensTheBattleEightSecondsAfterTheResult)
{
    repository->match.data = lobbyTeamMatch(3, 2);
    // Started without awaiting, since the flow needs clock steps that the test itself makes below.
    auto flow = test::startGameTask(page->tapCardNow(2));
    EXPECT_TRUE(page->busy());
    EXPECT_TRUE(page->matching());
    EXPECT_FALSE(page->matched());
    EXPECT_TRUE(played(WordGameLobbyPage::kMatchingSound));
    EXPECT_TRUE(repository->matchCalls.empty()); // the slide comes first
    // The checks on both sides of 1500 ms pin the moment: at 1499 nothing has been sent, and one
    // millisecond later the match is out and answered.
    run(1499);
    EXPECT_TRUE(repository->matchCalls.empty());
    run(1);
    ASSERT_EQ(repository->matchCalls.size(), 1u);
    EXPECT_EQ(repository->matchCalls[0].gameType, 2);
    EXPECT_TRUE(page->matched());
    EXPECT_TRUE(played(WordGameLobbyPage::kMatchSound));
    // The match and the level are handed over as soon as the result is in, long before the route
    // changes, so the battle finds them when it opens.
    EXPECT_EQ(container.read(pkMatchResultControllerProvider), lobbyTeamMatch(3, 2));
    EXPECT_EQ(container.read(gameUserLevelControllerProvider), fakeGameLevel(1, 120));

    const struct
    {
        int atMs;
        int own, opponents;
    } reveals[] = {{0, 1, 1}, {2000, 2, 2}, {4000, 3, 2}, {7999, 3, 2}};
    int now = 0;
    for (const auto &r : reveals) {
        SCOPED_TRACE(r.atMs);
        // The table holds times since the result, and run() takes a distance, so the steps are 0,
        // 2000, 2000 and 3999 ms.
        run(r.atMs - now);
        now = r.atMs;
        EXPECT_EQ(page->ownShown(), r.own);
        EXPECT_EQ(page->opponentShown(), r.opponents);
        EXPECT_EQ(shownPath(), QStringLiteral("/game"));
    }
    EXPECT_EQ(page->ownTeam().size(), 3);
    EXPECT_EQ(page->leftUser().value(QStringLiteral("name")), QStringLiteral("队友"));
    // Completes the 8000 ms. The row at 7999 has just shown that the lobby was still open.
    run(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return flow.done(); }));
    EXPECT_TRUE(movra::test::runUntil([&] { return shownPath() == QStringLiteral("/game/quick"); }));
    EXPECT_FALSE(page->busy());
    EXPECT_FALSE(page->matching());
    EXPECT_FALSE(page->matched());
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(WordGameLobbyPageTest, AOneToOneMatchOpensItsBattleTwoSecondsAfterTheOpponentIsShown)
{
    const struct
    {
        int card;
        const char *route;
    } cards[] = {{0, "/game/candy"}, {1, "/game/ear"}};
    for (const auto &c : cards) {
        SCOPED_TRACE(c.card);
        // The previous row ended in a battle, so the lobby has to be the current route again
        // before the path check at 1999 ms.
        router().go(QStringLiteral("/game"));
        repository->match.data = lobbySoloMatch(true);
        auto flow = test::startGameTask(page->tapCardNow(c.card));
        run(1500);
        EXPECT_TRUE(page->matched());
        EXPECT_EQ(page->rightUser().value(QStringLiteral("name")), QStringLiteral("小红"));
        // A one-to-one match has a single pair to show, so it waits 2000 ms after the result
        // instead of the team's 8000.
        run(1999);
        EXPECT_EQ(shownPath(), QStringLiteral("/game"));
        run(1);
        ASSERT_TRUE(movra::test::runUntil([&] { return flow.done(); }));
        EXPECT_TRUE(movra::test::runUntil([&] { return shownPath() == QString::fromLatin1(c.route); }));
        EXPECT_FALSE(page->matching());
    }
}

// The rows fall into three groups. Without a remaining game or with a failed count the flow stops
// before the overlay; a failed match closes the overlay without the match sound; and a match that
// cannot be played gets as far as the sound but is not staged.
TEST_F(WordGameLobbyPageTest, RefusedMatchesToastAndCloseTheOverlayWithoutABattle)
{
    platform::HttpError told(platform::HttpErrorKind::connectionError, platform::HttpRequest{}, QStringLiteral("x"));
    // The mark must be set before the rows use the error, because make_exception_ptr copies it.
    // The marked copy is what keeps the page from telling the user a second time.
    core::markNetworkErrorNotified(told);
    const struct
    {
        const char *name;
        std::function<void(FakeGameRepository &)> script;
        int card;
        const char *toast; // none: no toast
        bool slides;       // the overlay was shown
        bool matchSound;
    } cases[] = {
        {"no games left", [](FakeGameRepository &r) { r.count.data.gameCount = 0; }, 0,
         "今日游戏次数已用完，明天再来吧！", false, false},
        {"the count fails", [](FakeGameRepository &r) { r.countSteps.push_back({std::nullopt, fakeGameFailure("服务繁忙")}); },
         1, "服务繁忙", false, false},
        {"the match fails", [](FakeGameRepository &r) { r.matchSteps.push_back({std::nullopt, fakeGameFailure("匹配超时")}); },
         1, "匹配超时", true, false},
        {"the match fails, already told",
         [&told](FakeGameRepository &r) { r.matchSteps.push_back({std::nullopt, std::make_exception_ptr(told)}); }, 1,
         nullptr, true, false},
        {"no boards for word matching", [](FakeGameRepository &r) { r.match.data = lobbySoloMatch(false); }, 0,
         "未匹配到对手，请重试！", true, true},
        {"no words for the team", [](FakeGameRepository &r) { r.match.data = lobbyTeamMatch(2, 2);
                                                               r.match.data.wordsStudyDto.reset(); }, 2,
         "未匹配到对手，请重试！", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: reset() would wipe the row's script if it came after it.
        repository->reset();
        c.script(*repository);
        core::AppToast::resetForTests();
        // Earlier rows have already loaded sounds and raised the counter. Without clearing both,
        // the checks on the match sound and the overlay would pick up their traces.
        log->calls.clear();
        matchingShown = 0;
        // Starts from an empty result, so the nullopt check at the end of the row would reveal a
        // refused match that was staged all the same.
        container.invalidate(pkMatchResultControllerProvider);
        auto flow = test::startGameTask(page->tapCardNow(c.card));
        run(1500);
        ASSERT_TRUE(movra::test::runUntil([&] { return flow.done(); }));
        EXPECT_EQ(toasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        EXPECT_EQ(matchingShown > 0, c.slides);
        EXPECT_EQ(played(WordGameLobbyPage::kMatchSound), c.matchSound);
        EXPECT_FALSE(page->matching());
        EXPECT_FALSE(page->matched());
        EXPECT_FALSE(page->busy());
        EXPECT_EQ(container.read(pkMatchResultControllerProvider), std::nullopt);
        // Runs past the team's 8000 ms wait, so a battle that was still scheduled would have
        // opened by now.
        run(10'000);
        EXPECT_EQ(shownPath(), QStringLiteral("/game"));
    }
}

// Card 3 answers with a toast before asking for the count. While another card's flow is running
// the same tap does nothing, not even the toast.
TEST_F(WordGameLobbyPageTest, TheFourthCardOnlyToastsAndACardWhileBusyIsIgnored)
{
    movra::test::await(page->tapCardNow(3));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("正在开发中")});
    EXPECT_EQ(repository->countCalls, 1); // the first load's only
    EXPECT_FALSE(page->busy());

    core::AppToast::resetForTests();
    repository->match.data = lobbySoloMatch(true);
    auto first = test::startGameTask(page->tapCardNow(1));
    // These two can be awaited although the clock stands still, because an ignored tap returns
    // without waiting for anything.
    movra::test::await(page->tapCardNow(0));
    movra::test::await(page->tapCardNow(3));
    // One count call from the first load and one from card 1. A call for card 0 would make it 3.
    EXPECT_EQ(repository->countCalls, 2);
    EXPECT_TRUE(toasts().isEmpty());
    run(1500);
    ASSERT_EQ(repository->matchCalls.size(), 1u);
    // gameType 3 belongs to card 1, so the first tap is the one that went through.
    EXPECT_EQ(repository->matchCalls[0].gameType, 3);
    run(2000);
    EXPECT_TRUE(movra::test::runUntil([&] { return first.done(); }));
}

TEST_F(WordGameLobbyPageTest, APageClosedDuringTheSlideStopsTheFlowSilently)
{
    repository->match.data = lobbySoloMatch(true);
    auto flow = test::startGameTask(page->tapCardNow(0));
    run(500);
    // The task lives on in flow after its page is gone. It has to notice this when the slide's
    // timer fires, and end without a match, a toast or a route change.
    page.reset();
    run(10'000);
    EXPECT_TRUE(movra::test::runUntil([&] { return flow.done(); }));
    EXPECT_TRUE(repository->matchCalls.empty());
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(shownPath(), QStringLiteral("/game"));
}

// The reward takes 2400 ms in all: 1400 ms of delay and 1000 ms of flight. The state is reloaded
// at the start, but goldShown() keeps the old 120 until the coins have landed and then jumps to
// 130.
TEST_F(WordGameLobbyPageTest, AfterAWonBattleTheBalanceStaysFrozenThroughDelayAndFlightThenAfterALostOneItOnlyRefreshes)
{
    EXPECT_EQ(page->goldShown().toLongLong(), 120);
    repository->level.data = fakeGameLevel(1, 130);
    // Stands for the won battle. The mark is taken back by the first visit to the lobby, so the
    // second visit below counts as an ordinary return.
    container.read(pkVictoryRewardProvider.notifier()).mark();
    auto reward = test::startGameTask(page->routeVisibleNow());
    EXPECT_FALSE(container.read(pkVictoryRewardProvider)); // consumed
    EXPECT_TRUE(page->showGold());
    EXPECT_EQ(page->goldShown().toLongLong(), 120);
    EXPECT_EQ(page->controller()->state().valueOrNull()->userInfo->goldCoin, 130); // reloaded already
    run(1399);
    EXPECT_FALSE(page->goldFlying());
    EXPECT_FALSE(played(WordGameLobbyPage::kGoldSound));
    run(1);
    EXPECT_TRUE(page->goldFlying());
    EXPECT_TRUE(played(WordGameLobbyPage::kGoldSound));
    run(999);
    EXPECT_TRUE(page->showGold());
    EXPECT_EQ(page->goldShown().toLongLong(), 120);
    run(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return reward.done(); }));
    EXPECT_FALSE(page->showGold());
    EXPECT_EQ(page->goldShown().toLongLong(), 130);

    // A lost battle: only the refresh.
    repository->level.data = fakeGameLevel(1, 125);
    // Counts the calls from here, so the check covers just this visit: one reload and no reward.
    const std::size_t loads = repository->levelCalls.size();
    movra::test::await(page->routeVisibleNow());
    EXPECT_EQ(repository->levelCalls.size(), loads + 1);
    EXPECT_FALSE(page->showGold());
    EXPECT_EQ(page->goldShown().toLongLong(), 125);
    EXPECT_TRUE(toasts().isEmpty());

    // A failed refresh toasts and keeps the old state.
    repository->countSteps.push_back({std::nullopt, fakeGameFailure("刷新失败")});
    movra::test::await(page->routeVisibleNow());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("刷新失败")});
    EXPECT_EQ(page->goldShown().toLongLong(), 125);
}

// The first reward's flight is due at 1400 ms, and the second starts at 1000 ms. At 2399 ms the
// second has not reached its own 1400 ms delay, so coins in flight now could come only from the
// first timer.
TEST_F(WordGameLobbyPageTest, ASecondRewardCancelsTheFirstsTimer)
{
    repository->level.data = fakeGameLevel(1, 140);
    container.read(pkVictoryRewardProvider.notifier()).mark();
    auto first = test::startGameTask(page->routeVisibleNow());
    run(1000);
    container.read(pkVictoryRewardProvider.notifier()).mark();
    auto second = test::startGameTask(page->routeVisibleNow());
    // The clock has not moved since the second visit, so the first task can end here only by being
    // cancelled, not by running out.
    EXPECT_TRUE(movra::test::runUntil([&] { return first.done(); }));
    run(1399);
    EXPECT_FALSE(page->goldFlying()); // the first's timer would have fired by now
    EXPECT_TRUE(page->showGold());
    // One millisecond ends the delay and starts the flight, and the next 1000 finish it.
    run(1 + 1000);
    ASSERT_TRUE(movra::test::runUntil([&] { return second.done(); }));
    EXPECT_FALSE(page->showGold());
    EXPECT_EQ(page->goldShown().toLongLong(), 140);
}

// loadRulesNow() gives a text just when there is something to open. An empty or missing text ends
// quietly, a failure ends with its toast, and a failure that was already told ends without one.
TEST_F(WordGameLobbyPageTest, TheRulesOpenOnlyWithAText)
{
    platform::HttpError told(platform::HttpErrorKind::connectionError, platform::HttpRequest{}, QStringLiteral("x"));
    core::markNetworkErrorNotified(told);
    const struct
    {
        const char *name;
        std::optional<QString> text;
        std::exception_ptr failure;
        bool opens;
        const char *toast;
    } cases[] = {
        {"a text", QStringLiteral("<p>规则</p>"), nullptr, true, nullptr},
        {"an empty text", QString(), nullptr, false, nullptr},
        {"no text", std::nullopt, nullptr, false, nullptr},
        {"a failure", std::nullopt, fakeGameFailure("规则加载失败"), false, "规则加载失败"},
        {"a failure already told", std::nullopt, std::make_exception_ptr(told), false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // The standing answer is set in every row. Rows with a failure add a step on top, which
        // takes its place for the one call.
        repository->rules.data.richText = c.text;
        if (c.failure)
            repository->ruleSteps.push_back({std::nullopt, c.failure});
        const std::optional<QString> opened = movra::test::await(page->loadRulesNow());
        EXPECT_EQ(opened.has_value(), c.opens);
        if (c.opens) {
            EXPECT_EQ(opened, c.text);
        }
        EXPECT_EQ(toasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
    }
}

// The result of confirmGradeNow() tells the dialog whether to close: true after a change, false
// after a failure.
TEST_F(WordGameLobbyPageTest, TheGradeConfirmTakesTheSelectionOrTheCurrentGradeAndStaysOpenOnFailure)
{
    // Selected grade 2: changed, the dialog closes.
    EXPECT_TRUE(movra::test::await(page->confirmGradeNow(2)));
    EXPECT_EQ(repository->levelCalls.back(), 2);
    EXPECT_EQ(page->gradeName(), QStringLiteral("二年级"));
    // Nothing selected: the current grade again.
    EXPECT_TRUE(movra::test::await(page->confirmGradeNow(std::nullopt)));
    EXPECT_EQ(repository->levelCalls.back(), 2);
    // A failure toasts and leaves the dialog open with the old grade.
    repository->levelSteps.push_back({std::nullopt, fakeGameFailure("切换失败")});
    EXPECT_FALSE(movra::test::await(page->confirmGradeNow(3)));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("切换失败")});
    EXPECT_EQ(page->gradeName(), QStringLiteral("二年级"));
}

// With nothing selected and no grade in the level there is no grade to ask for, so the confirm
// returns false without a request.
TEST_F(WordGameLobbyPageTest, TheGradeConfirmDoesNothingWithoutSelectionAndCurrentGrade)
{
    repository->level.data.grade.reset();
    page->retry();
    // hasState() may still hold from the fixture's first load, so the second level call is awaited
    // too. It shows that the reload without a grade was really requested.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->hasState() && repository->levelCalls.size() == 2; }));
    const std::size_t loads = repository->levelCalls.size();
    EXPECT_FALSE(movra::test::await(page->confirmGradeNow(std::nullopt)));
    EXPECT_EQ(repository->levelCalls.size(), loads);
    EXPECT_EQ(page->gradeName(), QString());
}

} // namespace
} // namespace movra::features::game
