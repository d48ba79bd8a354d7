// The PK lobby "/game" in the application's router against the in-process
// stand-in, signed in, on the fake clock: the badges counting up, the
// player's header, the grade and rules dialogs, the team card through its
// reveal to its battle route while the overlay takes every tap, the coin
// fly-in that lets taps through, and the error view (a bar without middle
// view) with its retry.
// Screenshots of each view go to the build folder's screenshots/.

#include "features/game/presentation/game_qml.h"
#include "features/game/presentation/word_game_lobby_page.h"

#include "features/game/data/game_providers.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include "core/toast/app_toast.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QDateTime>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

using platform::Json;

// Starts from the default options and replaces just the static directory, which comes from a
// build-time macro. The fixture hands the result to its base constructor, so it is settled before
// SetUp opens a window.
tools::StandInOptions lobbyStandInOptions()
{
    tools::StandInOptions options;
    options.appStaticDir = MOVRA_STAND_IN_APP_STATIC_DIR;
    return options;
}

class WordGameLobbyWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    WordGameLobbyWindowTest() : WordbookWindowTest({}, lobbyStandInOptions()) {}

    void SetUp() override
    {
        // Pending toasts are held statically and outlive a test. A leftover one would satisfy a
        // wait for a non-empty list at once and break the exact list comparisons.
        core::AppToast::resetForTests();
        // The image cache setting is shared by the whole process, so the old value is kept for
        // TearDown to put back.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        WordGameLobbyPage::setStaticHostForTests(QString::fromStdString(server->baseUrl()));
        showSignedIn([this](QQmlEngine &engine) { registerGameQml(engine, app); });
    }
    void TearDown() override
    {
        // Leave the lobby first, while the host override and the loopback setting still hold, and
        // only then withdraw them.
        returnHome(QStringLiteral("wordGameLobbyPage"));
        WordGameLobbyPage::setStaticHostForTests(std::nullopt);
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppToast::resetForTests();
    }

    // Opens "/game" and waits for the first load to end. It gives nullptr when the page does not
    // appear or is still loading after 10 seconds. A non-null page may still be in its error
    // state, since only isLoading is checked, so a test must look at hasState() or hasError
    // itself.
    WordGameLobbyPage *open()
    {
        WordGameLobbyPage *page = openPage<WordGameLobbyPage>(QStringLiteral("/game"), QStringLiteral("wordGameLobbyPage"));
        if (page && !movra::test::runUntil([&] { return !page->state().isLoading; }, 10'000))
            return nullptr;
        return page;
    }
    // Keeps the path alone, so a query on the current address does not disturb the comparisons.
    QString shownPath() { return QUrl(router().currentUri()).path(); }
    // Counts recorded requests whose path equals the given text exactly, without a leading slash,
    // as in "user-pk/matchUserPk". Each comparison adds 0 or 1.
    int callsTo(const std::string &path) const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path;
        return count;
    }
    // Looks for the text inside the named badge, because the games and gold badges both hold an
    // item called gameNavBadgeText. A missing badge or text gives an empty string, so a polling
    // caller simply keeps waiting.
    QString badgeText(const char *badge) const
    {
        QQuickItem *item = scene.find(QString::fromLatin1(badge));
        if (!item)
            return {};
        const auto texts = item->findChildren<QQuickItem *>(QStringLiteral("gameNavBadgeText"));
        return texts.isEmpty() ? QString() : texts.front()->property("text").toString();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }
    // Advances the fake clock, then handles the events this released, so that assertions right
    // after it see the result.
    void run(int ms)
    {
        clock.advance(platform::Millis(ms));
        movra::test::processPending();
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_GAME_SCREENSHOT_DIR), name, [] { movra::test::processPending(); });
    }

    // This initializer runs after the base constructor and before SetUp, so the fake clock is
    // already in place when the signed-in window and its timers are created. It starts at the real
    // current time.
    platform::FakeClock &clock = runOnFakeClock(QDateTime::currentMSecsSinceEpoch());
    bool loopbackBefore = false;
};

TEST_F(WordGameLobbyWindowTest, TheBarCountsUpItsBadgesAndShowsThePlayerWithTheGrade)
{
    WordGameLobbyPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->hasState());
    // The badges count up from 0 to the loaded values.
    EXPECT_TRUE(movra::test::runUntil([&] { return badgeText("gameNavGamesBadge") == QStringLiteral("3"); }, 10'000));
    // On failure the message prints the badge's text beside the page's own value, which tells a
    // wrong number from a view that did not follow it.
    EXPECT_TRUE(movra::test::runUntil([&] { return badgeText("gameNavGoldBadge") == QStringLiteral("120"); }, 10'000))
        << badgeText("gameNavGoldBadge").toStdString() << " " << page->goldShown().toString().toStdString();
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordGameLobbyUserHeader")));
    EXPECT_EQ(scene.textOf(QStringLiteral("wordGameLobbyGradeName")), QStringLiteral("小学"));
    EXPECT_FALSE(scene.textOf(QStringLiteral("wordGameLobbyNickName")).isEmpty());
    EXPECT_EQ(scene.findAll(QStringLiteral("wordGameLobbyCard0")).size(), 1u);

    // The toast must name the same count as the badge, here 3.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("gameNavGamesBadge"), 0, [&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("今日还剩3次挑战机会！")});
    shoot(QStringLiteral("game-lobby-content"));
}

TEST_F(WordGameLobbyWindowTest, TheRulesDialogClosesWithItsButtonAndTheGradeDialogChangesTheGrade)
{
    WordGameLobbyPage *page = open();
    ASSERT_TRUE(page);
    // The failure message gives the toasts and the number of rules requests, which separates a tap
    // that never arrived from a request that failed.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyRules"), 0,
                               [&] { return scene.find(QStringLiteral("wordGameLobbyRuleDialog")) != nullptr; }))
        << toasts().join(u' ').toStdString() << " rules asked " << callsTo("user-pk/getPkRules");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordGameLobbyRuleConfirm")));
    shoot(QStringLiteral("game-lobby-rules-dialog"));
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyRuleConfirm"), 0,
                               [&] { return scene.find(QStringLiteral("wordGameLobbyRuleDialog")) == nullptr; }));

    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyUserHeader"), 0,
                               [&] { return scene.find(QStringLiteral("wordGameLobbyGradeDialog")) != nullptr; }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordGameLobbyGradeChip2")));
    // Chip 0 starts active, matching the 小学 grade the player has at first. Chip 2 stands for 高中,
    // which the header must show after confirming.
    EXPECT_TRUE(scene.find(QStringLiteral("wordGameLobbyGradeChip0"))->property("active").toBool());
    shoot(QStringLiteral("game-lobby-grade-dialog"));
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyGradeChip2"), 0, [&] {
        return scene.find(QStringLiteral("wordGameLobbyGradeChip2"))->property("active").toBool();
    }));
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyGradeConfirm"), 0,
                               [&] { return scene.find(QStringLiteral("wordGameLobbyGradeDialog")) == nullptr; }));
    // The page's value is awaited before the header's text, so a failure shows whether the change
    // or its display is missing.
    EXPECT_TRUE(movra::test::runUntil([&] { return page->gradeName() == QStringLiteral("高中"); }));
    EXPECT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("wordGameLobbyGradeName")) == QStringLiteral("高中"); }));
}

TEST_F(WordGameLobbyWindowTest, TheTeamCardRevealsBothTeamsUnderAnOverlayThatTakesEveryTapThenOpensItsBattle)
{
    WordGameLobbyPage *page = open();
    ASSERT_TRUE(page);
    // The reveal is driven by steps of the fake clock: 1500 ms up to the match, 2000 ms for the
    // second player, 2000 ms for the third and 4000 ms until the battle opens, 9500 ms in all.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyCard2"), 0, [&] { return page->matching(); }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordGameLobbyMatchOverlay")));
    // The halves slide in on the view's own animation.
    EXPECT_TRUE(movra::test::runUntil(
        [&] { return scene.find(QStringLiteral("wordGameLobbyLeftHalf"))->x() == 0; }, 5'000));
    shoot(QStringLiteral("game-lobby-matching"));

    // A tap on the props entry under the overlay opens nothing.
    scene.tap(QStringLiteral("wordGameLobbyMyProp"));
    // Lets a navigation started by the tap take effect, since otherwise the unchanged path would
    // prove nothing.
    movra::test::processPending();
    EXPECT_EQ(shownPath(), QStringLiteral("/game"));

    run(1500);
    // The stand-in answers the match in its own time.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->matched(); }, 10'000));
    // The first player of each team shows as soon as the match is in, with no further step of the
    // clock.
    EXPECT_EQ(page->ownShown(), 1);
    EXPECT_EQ(page->opponentShown(), 1);
    run(2000);
    EXPECT_EQ(page->ownShown(), 2);
    shoot(QStringLiteral("game-lobby-team-reveal"));
    run(2000);
    EXPECT_EQ(page->ownShown(), 3);
    EXPECT_EQ(page->opponentShown(), 3);
    // The whole reveal must rest on a single match request.
    EXPECT_EQ(callsTo("user-pk/matchUserPk"), 1);
    run(4000);
    EXPECT_TRUE(movra::test::runUntil([&] { return shownPath() == QStringLiteral("/game/quick"); }, 10'000));
    EXPECT_TRUE(movra::test::runUntil([&] { return !page->matching(); }));
    // The match result has to be staged in the provider by the time the battle route is open.
    EXPECT_TRUE(app.read(pkMatchResultControllerProvider).has_value());

    router().pop();
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordGameLobbyPage"), 10'000));
    // Back without a victory: the lobby refreshes, the count went down.
    EXPECT_TRUE(movra::test::runUntil([&] { return badgeText("gameNavGamesBadge") == QStringLiteral("2"); }, 10'000));
}

TEST_F(WordGameLobbyWindowTest, TheCoinFliesInWhileTapsPassToTheLobby)
{
    WordGameLobbyPage *page = open();
    ASSERT_TRUE(page);
    // Wait for 120 first, so that the frozen value checked later is a finished count and not a
    // number on its way up.
    EXPECT_TRUE(movra::test::runUntil([&] { return badgeText("gameNavGoldBadge") == QStringLiteral("120"); }, 10'000));
    // A battle won on the stand-in: 10 gold more there.
    rule(Json{{"path", "user-pk/loadUserPkInfo"},
              {"times", 2},
              {"data", Json{{"goldCoin", 130}, {"grade", 1}, {"rank", 1}, {"userId", 1}}}});
    // The reward is marked before the lobby is left. Going to the ranking and back gives the page
    // the return on which it shows the coin.
    app.read(pkVictoryRewardProvider.notifier()).mark();
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyRankButton"), 0,
                               [&] { return shownPath() == QStringLiteral("/game/ranking"); }));
    router().pop();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->showGold(); }, 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("goldRewardFlyOverlay")));
    // The loaded data already says 130 while the badge stays at 120 until the coin has landed.
    EXPECT_TRUE(movra::test::runUntil([&] { return page->shownData()->userInfo->goldCoin == 130; }, 10'000));
    EXPECT_EQ(badgeText("gameNavGoldBadge"), QStringLiteral("120")); // frozen
    shoot(QStringLiteral("game-lobby-fly-in"));

    // Taps reach the lobby under the coin.
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyMyProp"), 0,
                               [&] { return shownPath() == QStringLiteral("/game/my-prop"); }));
    router().pop();
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordGameLobbyPage"), 10'000));
    // After 1400 ms the coin is in flight, and 1000 ms later the overlay goes and the badge counts
    // on to 130.
    run(1400);
    EXPECT_TRUE(page->goldFlying());
    run(1000);
    EXPECT_TRUE(movra::test::runUntil([&] { return !page->showGold(); }, 10'000));
    EXPECT_TRUE(movra::test::runUntil([&] { return badgeText("gameNavGoldBadge") == QStringLiteral("130"); }, 10'000));
}

TEST_F(WordGameLobbyWindowTest, AFailedFirstLoadShowsTheErrorViewAndItsRetryLoads)
{
    // The rule must be set before the page opens, because it is the first load that has to fail.
    rule(Json{{"path", "user-pk/getUserDayPk"}, {"status", 500}, {"times", 1}});
    WordGameLobbyPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(movra::test::runUntil([&] { return page->state().hasError; }, 10'000));
    EXPECT_EQ(page->state().error.value(QStringLiteral("message")).toString(), QStringLiteral("加载失败"));
    // Without a grade name the bar has no middle view; the absent balance is plain "0".
    QQuickItem *header = scene.find(QStringLiteral("wordGameLobbyUserHeader"));
    // Both a header that was never created and one that is hidden count as no middle view.
    EXPECT_TRUE(!header || !header->isVisible());
    EXPECT_EQ(badgeText("gameNavGoldBadge"), QStringLiteral("0"));
    shoot(QStringLiteral("game-lobby-error"));
    server->clearRules();
    page->retry();
    EXPECT_TRUE(movra::test::runUntil([&] { return page->hasState(); }, 10'000));
}

TEST_F(WordGameLobbyWindowTest, MalformedRepliesGiveTheErrorViewOrAToastAndNoBattle)
{
    // Grades that are no objects: the first load fails as a whole.
    rule(Json{{"path", "user-pk/getPkGrade"}, {"times", 1}, {"data", Json::array({1, 2})}});
    WordGameLobbyPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(movra::test::runUntil([&] { return page->state().hasError; }, 10'000));
    // The rule was good for one reply and is used up, so this retry succeeds without clearing the
    // rules.
    page->retry();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->hasState(); }, 10'000));

    // A match whose boards are no list: a toast, the overlay closes, nothing staged.
    rule(Json{{"path", "user-pk/matchUserPk"}, {"times", 1}, {"data", Json{{"crushBean", "boards"}}}});
    EXPECT_TRUE(scene.tapUntil(QStringLiteral("wordGameLobbyCard0"), 0, [&] { return page->matching(); }));
    run(1500);
    // Both conditions are polled together, as the overlay closing and the toast appearing may come
    // in either order.
    EXPECT_TRUE(movra::test::runUntil([&] { return !page->matching() && !toasts().isEmpty(); }, 10'000));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("加载失败")});
    EXPECT_FALSE(app.read(pkMatchResultControllerProvider).has_value());
    // Gives a wrongly scheduled battle route time to open before the path is checked.
    run(5000);
    EXPECT_EQ(shownPath(), QStringLiteral("/game"));
}

} // namespace
} // namespace movra::features::game
