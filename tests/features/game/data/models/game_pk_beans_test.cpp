// The PK beans' readers and writers, and the rank tab built from a rank
// bean.

#include "features/game/data/models/game_pk_beans.h"
#include "features/game/data/models/pk_rank_tab_data.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::game {
namespace {

using platform::Json;

TEST(GamePkBeansTest, ReadersKeepAbsenceTruncateIntegersAndFailOnAWrongKind)
{
    // Fractions are cut toward zero, not rounded or floored: 3.7 gives 3 and -2.9 gives -2, where
    // flooring would give -3.
    const auto level = SysDictionaryBean::fromJson(Json{{"rank", 3.7}, {"star", -2.9}, {"season", "S1"}});
    EXPECT_EQ(level.rank, 3);
    EXPECT_EQ(level.star, -2);
    EXPECT_EQ(level.season, QStringLiteral("S1"));
    EXPECT_FALSE(level.goldCoin); // never a substituted 0
    // An explicit null reads the same as a missing key.
    EXPECT_FALSE(SysDictionaryBean::fromJson(Json{{"goldCoin", nullptr}}).goldCoin);

    // A whole JSON number is accepted for a fractional field; only a different kind of value is an
    // error.
    const auto goods = PkGoodsBean::fromJson(Json{{"goodsPrice", 12}});
    ASSERT_TRUE(goods.goodsPrice);
    EXPECT_DOUBLE_EQ(*goods.goodsPrice, 12.0);

    // A missing list and an empty list stay distinct: the first leaves the optional unset, the
    // second sets it to an empty vector.
    const auto noBoards = UserPkRecordResultBean::fromJson(Json::object());
    EXPECT_FALSE(noBoards.crushBean);
    const auto emptyBoards = UserPkRecordResultBean::fromJson(Json{{"crushBean", Json::array()}});
    ASSERT_TRUE(emptyBoards.crushBean);
    EXPECT_TRUE(emptyBoards.crushBean->empty());

    // Each row breaks one value at a different depth and names the place the error must report,
    // with list positions counted from 0. Numeric text such as "3" is not converted to an integer.
    const struct
    {
        const char *name;
        Json reply;
        const char *place; // where the error path starts
    } wrong[] = {
        {"a number for a text", Json{{"selfInfo", {{"userName", 7}}}}, "selfInfo.userName"},
        {"an object for a list", Json{{"crushBean", Json::object()}}, "crushBean"},
        {"a text for an integer", Json{{"questionCount", "3"}}, "questionCount"},
        {"deep in a board", Json{{"crushBean", {{{"wordsCrushName", {{{"id", "x"}}}}}}}}, "crushBean[0].wordsCrushName[0].id"},
        {"a word of the study list", Json{{"wordsStudyDto", {{"wordsList", {{{"name", 5}}}}}}}, "wordsStudyDto.wordsList[0]"},
    };
    for (const auto &c : wrong) {
        SCOPED_TRACE(c.name);
        try {
            UserPkRecordResultBean::fromJson(c.reply);
            // Reached only if the reader accepted the bad value, since the call above is expected
            // to throw.
            ADD_FAILURE() << "read";
        } catch (const platform::JsonTypeError &error) {
            // rfind with position 0 is a prefix test, so the path may go on after the expected
            // place, as in wordsList[0] followed by the key inside the word.
            EXPECT_EQ(error.path().rfind(c.place, 0), 0u) << error.path();
        }
    }
}

TEST(GamePkBeansTest, WritersWriteEveryKeyInOrderAndReadBackEqual)
{
    // A default bean has nothing set, so the dump shows the whole key set: eight keys in
    // alphabetical order, each null instead of left out.
    EXPECT_EQ(PkRankItemBean{}.toJson().dump(),
              R"({"avatarFrame":null,"imgUrl":null,"nickName":null,"rank":null,"rankNum":null,"star":null,)"
              R"("userId":null,"winCount":null})");
    // Nested boards, players and words are filled only in part, so the round trip has to preserve
    // missing values as well as present ones. userPkJson is a text that itself contains JSON and
    // must come back as that same text.
    const Json match = Json::parse(R"({
        "crushBean": [{"idList": [1, 2], "ids": "1,2", "wordsCrushName": [{"id": 1, "value": "apple"}],
                       "wordsNum": 2, "wordsTranslation": [{"id": 1, "value": "苹果", "voiceEn": null}]}],
        "opponentInfo": {"userName": "小明", "pkRecord": {"userPkJson": "[{\"time\":1500}]", "winOrLose": 1}},
        "opponentList": [], "questionCount": 10,
        "wordsStudyDto": {"wordsList": [{"autoId": 5, "name": "apple"}]}})");
    const auto read = UserPkRecordResultBean::fromJson(match);
    // Compares beans, not JSON: the written form gains null keys that the input lacked, so the two
    // documents would differ although the beans are equal.
    EXPECT_EQ(UserPkRecordResultBean::fromJson(read.toJson()), read);
    // With nothing set, the null keys must read back as unset, not as empty lists.
    const UserPkPropsBean empty;
    EXPECT_EQ(UserPkPropsBean::fromJson(empty.toJson()), empty);
    const auto props = UserPkPropsBean::fromJson(
        Json{{"gameProps", {{{"goodsId", 3}, {"goodsPrice", 9.5}}}}, {"haveProps", {{{"count", 2}}}}});
    EXPECT_EQ(UserPkPropsBean::fromJson(props.toJson()), props);
}

TEST(PkRankTabDataTest, FromBeanMapsTheRankAndDefaults)
{
    // A rank of 0 is raised to tier 1, but an absent rank stays 0, so the tab can tell the lowest
    // tier from no rank at all. Other ranks pass through, as 5 does.
    const struct
    {
        const char *name;
        Json bean;
        qint64 userPkRank;
    } cases[] = {
        {"rank 0 is tier 1", Json{{"rank", 0}}, 1},
        {"absent rank", Json::object(), 0},
        {"rank 5", Json{{"rank", 5}}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PkRankTabData::fromBean(PkRankBean::fromJson(c.bean)).userPkRank, c.userPkRank);
    }

    // A bean without any field still counts as a finished load: numbers become 0 and the list and
    // end time are empty.
    const PkRankTabData empty = PkRankTabData::fromBean(PkRankBean{});
    EXPECT_TRUE(empty.loaded);
    EXPECT_TRUE(empty.rankList.empty());
    EXPECT_EQ(empty.userRank + empty.userWinCount + empty.userPkRankNum + empty.userStar, 0);
    EXPECT_TRUE(empty.endTime.isEmpty());
    // The loaded flag separates an empty answer from a tab that has not been loaded yet.
    EXPECT_NE(empty, PkRankTabData{});
    EXPECT_FALSE(PkRankTabData{}.loaded);

    // The numbers are all different, so two swapped fields would show. Two names change on the
    // way: rankNum 3 becomes userPkRankNum and star 1 becomes userStar.
    const auto full = PkRankTabData::fromBean(PkRankBean::fromJson(
        Json{{"endTime", "周日 24:00"}, {"rank", 2}, {"rankList", {{{"nickName", "小红"}}}}, {"rankNum", 3}, {"star", 1},
             {"userRank", 4}, {"userWinCount", 9}}));
    EXPECT_EQ(full.rankList.size(), 1u);
    EXPECT_EQ(full.userRank, 4);
    EXPECT_EQ(full.userWinCount, 9);
    EXPECT_EQ(full.userPkRankNum, 3);
    EXPECT_EQ(full.userStar, 1);
    EXPECT_EQ(full.endTime, QStringLiteral("周日 24:00"));
}

} // namespace
} // namespace movra::features::game
