// The game repository against the in-process stand-in: every PK path's
// sample read into beans, the day's games, matches of each kind with their
// recorded opponents, saves that move the level and the gold, and props.

#include "features/game/data/pk_record_service.h"
#include "features/game/data/repositories/game_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

using test::await;

// A fixed signed-in user for the client. Clearing completes at once and changes nothing, so the
// token stays the same for the whole test.
class GameStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-game"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// Runs the real repository and API client over HTTP against a server inside the test process.
// gtest builds a new fixture for each test, so each has its own server object and client.
class GameStandInTest : public ::testing::Test
{
protected:
    GameStandInTest()
    {
        // The server is started before its address is read into the client's base URL.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<GameStandInCredentials>();
        // The lambda is a coroutine and captures nothing, so it may run after this constructor has
        // returned.
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        game = std::make_shared<GameRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    // Stops the server before the members are destroyed; the repository is released afterwards, as
    // it is declared after the server.
    ~GameStandInTest() override { server.stop(); }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<GameRepository> game;
};

// The order of the calls matters. The day starts with 3 games, the matches of game types 1, 2 and
// 3 use one each, and the count then reads 0, so a fourth match is refused.
TEST_F(GameStandInTest, EveryPathReadsAndMatchesCarryTheirOpponents)
{
    const auto grades = await(game->getPkGrade()).data;
    ASSERT_EQ(grades.size(), 3u);
    const auto level = await(game->loadUserPkInfo()).data;
    EXPECT_EQ(level.grade, 1);
    EXPECT_EQ(level.rank, 1);
    EXPECT_TRUE(level.userId && level.autoId);
    EXPECT_TRUE(await(game->getPkRules()).data.richText->contains(QStringLiteral("<p>")));
    const auto week = await(game->getWeekPkRank()).data;
    EXPECT_EQ(week.rankList->size(), 6u);
    EXPECT_EQ(await(game->getMonthPkRank()).data.userRank, 4);
    EXPECT_EQ(await(game->loadUserPkProps()).data.haveProps->size(), 2u);
    EXPECT_EQ(await(game->getUserDayPk()).data.gameCount, 3);

    // Game type 1 brings crushBean and a single recorded opponent, whose JSON text must parse into
    // 10 answer times.
    const auto matching = await(game->matchUserPk(1, 2, 1, *level.userId)).data;
    ASSERT_TRUE(matching.crushBean);
    EXPECT_EQ(matching.crushBean->size(), 2u);
    EXPECT_EQ(PkRecordService::parseOpponentTimes(matching.userPkRecord->userPkJson).size(), 10u);
    // Game type 2 brings three opponents and three team entries, with 10 words. The record of the
    // opponent at index 1 must parse into 10 entries, one for each word.
    const auto team = await(game->matchUserPk(2, 1, 1, *level.userId)).data;
    ASSERT_EQ(team.opponentList->size(), 3u);
    EXPECT_EQ(team.teamInfoList->size(), 3u);
    EXPECT_EQ(team.wordsStudyDto->words().size(), 10u);
    EXPECT_EQ(PkRecordService::parseTeamRecords(team.opponentList->at(1).pkRecord->userPkJson).size(), 10u);
    // Game type 3 has no crushBean; its words come in wordsStudyDto, and the first carries four
    // options.
    const auto listening = await(game->matchUserPk(3, 3, 1, *level.userId)).data;
    EXPECT_FALSE(listening.crushBean);
    EXPECT_EQ(listening.wordsStudyDto->words().front().optionsList->size(), 4u);

    EXPECT_EQ(await(game->getUserDayPk()).data.gameCount, 0);
    EXPECT_THROW(await(game->matchUserPk(1, 1, 1, *level.userId)), core::ResponseError); // none left today
}

// Each settle returns the new level, which is passed to the next one, so the steps build on each
// other and can't be reordered.
TEST_F(GameStandInTest, SavesMoveTheLevelAndPropsTakeEffect)
{
    const PkRecordService service(game);
    const auto start = await(game->loadUserPkInfo(1)).data;
    const std::vector<platform::Json> records{PkRecordService::answer(4000, 0, *start.userId, 1, true)};
    auto won = await(service.settle(records, 1, start, 1, {}));
    EXPECT_EQ(won.star, 1);
    EXPECT_EQ(*won.goldCoin, *start.goldCoin + 10);
    await(game->usePkProps(302)); // the boost card: a win counts twice
    // The star already held plus two for the boosted win make three, which turn into the next
    // rank: rankNum 2 with star 0.
    won = await(service.settle(records, 1, won, 1, {}));
    EXPECT_EQ(won.goodsStatus, 2);
    EXPECT_EQ(won.rankNum, 2);
    EXPECT_EQ(won.star, 0);
    await(game->usePkProps(301)); // the rank freeze: a defeat costs nothing
    // With the freeze in effect rankNum stays at 2, and goodsStatus goes from 2 to 1.
    const auto kept = await(service.settle({}, 1, won, 2, {5, 5}));
    EXPECT_EQ(kept.goodsStatus, 1);
    EXPECT_EQ(kept.rankNum, 2);
    // Without a freeze the loss takes one star. None is left at rankNum 2, so the level falls to
    // rankNum 1 with 2 of its three stars.
    const auto lost = await(service.settle({}, 1, kept, 3, {}));
    EXPECT_EQ(lost.rankNum, 1);
    EXPECT_EQ(lost.star, 2);
    EXPECT_THROW(await(game->usePkProps(301)), core::ResponseError); // used up
    // Grade 1 now has 2 stars while grade 2 still has none.
    EXPECT_EQ(await(game->loadUserPkInfo(2)).data.star, 0); // each grade its own
}

} // namespace
} // namespace movra::features::game
