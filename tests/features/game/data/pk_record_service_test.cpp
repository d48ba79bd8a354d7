// The record service: the records it builds, the body a settle sends, and
// recorded plays read back; the PK utilities' texts and avatar.

#include "features/game/data/pk_record_service.h"
#include "features/game/data/pk_utils.h"
#include "features/game/data/repositories/game_repository.h"

#include "features/account/account_entry.h"

#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <limits>

namespace movra::features::game {
namespace {

using platform::Json;
using test::await;

TEST(PkRecordServiceTest, AnAnswerIsItsFiveKeysInOrder)
{
    // The arguments run time, score, user, word, wrong, which is not the order of the keys. The
    // distinct numbers catch a swap: 3 must land in score, 42 in userId and 5 in wordBasicId.
    EXPECT_EQ(PkRecordService::answer(7000, 3, 42, 5, false).dump(),
              R"({"time":7000,"userId":42,"wordBasicId":5,"wrong":false,"score":3})");
}

TEST(PkRecordServiceTest, SettleSendsTheGameAndGivesTheNewLevel)
{
    SysDictionaryBean level;
    // The level's autoId is what the body sends as seasonGradeId, 77 in the first case.
    level.autoId = 77;
    level.grade = 2;
    level.rank = 4;
    level.userId = 42;
    // Each row pairs the inputs with the exact body text, so key order counts too. An empty record
    // list is sent as null, and an empty wrong list as an empty text, not "[]".
    const struct
    {
        const char *name;
        std::vector<Json> records;
        std::optional<SysDictionaryBean> level;
        // Repeats are dropped and the first occurrence keeps its place: 5, 3, 5, 7, 3 is sent as
        // the text "[5,3,7]", not as a JSON list.
        std::vector<qint64> wrong;
        const char *body;
    } cases[] = {
        {"records, distinct wrong ids", {PkRecordService::answer(1000, 0, 42, 5, true)}, level, {5, 3, 5, 7, 3},
         R"({"gameType":2,"grade":2,"rank":4,"winOrLose":1,"seasonGradeId":77,)"
         R"("userPkJsonList":[{"time":1000,"userId":42,"wordBasicId":5,"wrong":true,"score":0}],"wrongWordsId":"[5,3,7]"})"},
        {"nothing answered, no level", {}, std::nullopt, {},
         R"({"gameType":2,"grade":0,"rank":0,"winOrLose":1,"seasonGradeId":0,"userPkJsonList":null,"wrongWordsId":""})"},
        {"a level without fields", {}, SysDictionaryBean{}, {9},
         R"({"gameType":2,"grade":0,"rank":0,"winOrLose":1,"seasonGradeId":0,"userPkJsonList":null,"wrongWordsId":"[9]"})"},
    };
    // A fresh client and service for each row keep the request count at one and the last request
    // that of the row.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", {{"rank", 5}, {"goodsStatus", 2}}}}};
        const PkRecordService service(std::make_shared<GameRepository>(api.client));
        // The plain 2 is sent as gameType and the plain 1 as winOrLose; both are integers, so
        // swapping them would compile.
        const SysDictionaryBean next = await(service.settle(c.records, 2, c.level, 1, c.wrong));
        // The returned level comes from the reply, not from the level passed in, whose rank was 4.
        EXPECT_EQ(next.rank, 5);
        EXPECT_EQ(next.goodsStatus, 2);
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().url().path(), QStringLiteral("/user-pk/saveUserPkRecord"));
        EXPECT_EQ(api.last().jsonBody()->dump(), c.body);
    }
}

TEST(PkRecordServiceTest, RecordedPlaysReadAllOrNothing)
{
    // One text goes through two readers with different strictness, so each row gives the expected
    // times and the number of records. Text that is not a list of objects yields nothing from
    // either. An unusable time empties the times but leaves the records: 1500 followed by "2000"
    // gives no times and 2 records.
    const struct
    {
        const char *name;
        std::optional<QString> text;
        std::vector<qint64> times;
        std::size_t records;
    } cases[] = {
        {"absent", std::nullopt, {}, 0},
        {"empty text", QString(""), {}, 0},
        {"empty list", QStringLiteral("[]"), {}, 0},
        {"not JSON", QStringLiteral("[{\"time\":"), {}, 0},
        {"not a list", QStringLiteral("{\"time\":1}"), {}, 0},
        {"times, a missing one 0", QStringLiteral(R"([{"time":1500},{},{"time":null},{"time":2999.9}])"),
         {1500, 0, 0, 2999}, 4},
        {"an element no object", QStringLiteral(R"([{"time":1500},3])"), {}, 0},
        {"a time no number", QStringLiteral(R"([{"time":1500},{"time":"2000"}])"), {}, 2},
        {"a time out of range", QStringLiteral(R"([{"time":1e30}])"), {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A missing or null time counts as 0 and a fraction is cut, so 2999.9 gives 2999. One bad
        // time discards the whole list, so the remaining times cannot shift to the wrong question.
        EXPECT_EQ(PkRecordService::parseOpponentTimes(c.text), c.times);
        EXPECT_EQ(PkRecordService::parseTeamRecords(c.text).size(), c.records);
    }
    // Records come back as they were written: the second one has only wrong and gains no default
    // keys.
    const auto kept = PkRecordService::parseTeamRecords(
        QStringLiteral(R"([{"time":3000,"userId":8,"wordBasicId":5,"wrong":true,"score":7},{"wrong":false}])"));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].dump(), R"({"time":3000,"userId":8,"wordBasicId":5,"wrong":true,"score":7})");
    EXPECT_EQ(kept[1].dump(), R"({"wrong":false})");
}

TEST(PkUtilsTest, PricesAndClockTexts)
{
    // Whole prices lose their fraction and others keep the short form, 12.0 as 12 and 99.9 as
    // 99.9. Negative zero must not show a minus sign, and 1234567 must not turn into exponent
    // form.
    const struct
    {
        std::optional<double> price;
        const char *text;
    } prices[] = {{std::nullopt, "0"}, {0.0, "0"}, {-0.0, "0"}, {12.0, "12"}, {12.5, "12.5"},
                  {99.9, "99.9"}, {0.1, "0.1"}, {1234567.0, "1234567"}, {-3.0, "-3"}};
    for (const auto &c : prices)
        EXPECT_EQ(formatPkPrice(c.price), QString::fromUtf8(c.text)) << c.text;

    // Minutes are not carried into hours, so 3600 seconds is 60:00 and 6000 is 100:00, with the
    // minutes growing to three digits. Negative input is held at 00:00.
    const struct
    {
        qint64 seconds;
        const char *text;
    } times[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {75, "01:15"}, {3600, "60:00"},
                 {6000, "100:00"}, {-5, "00:00"}};
    for (const auto &c : times)
        EXPECT_EQ(formatPkTime(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(PkUtilsTest, AnAvatarOrTheStaticHostsDefault)
{
    EXPECT_EQ(resolvePkAvatar(QStringLiteral("https://cdn.example/a.png")), QStringLiteral("https://cdn.example/a.png"));
    // The expected value comes from the account feature, so both places must agree on one default
    // avatar.
    const QString fallback = account::defaultAvatarUrl();
    EXPECT_EQ(resolvePkAvatar(std::nullopt), fallback);
    // An empty text is treated like a missing avatar instead of being passed on as an address.
    EXPECT_EQ(resolvePkAvatar(QString("")), fallback);
    // The build's static host or nothing; never a plain-http address of its own.
    EXPECT_TRUE(fallback.isEmpty() || fallback.endsWith(QStringLiteral("/app/static/default_avatar.png")));
}

} // namespace
} // namespace movra::features::game
