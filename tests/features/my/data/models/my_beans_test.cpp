// The menu entry: seven keys in order, every one optional, integers by the
// integer rule, a value of another kind failing the read.

#include "features/my/data/models/my_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::my {
namespace {

using platform::Json;

// Parses menu entries from literal JSON and checks both the fields and the exact text written
// back. The first test takes a full entry through a round trip, then a sparse and an empty one;
// the second gives one wrongly typed value at a time and checks the key that the error names.
TEST(MyBeansTest, AMenuEntryReadsAndWritesItsSevenKeysInOrder)
{
    const auto entry = UserCenterMenuBean::fromJson(Json::parse(
        R"({"rightTip": "新", "menuType": 4.0, "needLogin": 1.7, "menuName": "意见反馈", "iconUrl": "https://a/i.png",
            "menuUrl": "https://a/m", "noWxKfQrcode": "https://a/qr.png", "other": 1})"));
    // The fraction is cut, not rounded: 4.0 reads as 4 and 1.7 as 1, where rounding would give 2.
    EXPECT_EQ(entry.menuType, 4);
    EXPECT_EQ(entry.needLogin, 1);
    // The unknown key "other" is dropped on reading, so it does not come back here.
    EXPECT_EQ(entry.toJson().dump(),
              R"({"iconUrl":"https://a/i.png","menuName":"意见反馈","menuType":4,"menuUrl":"https://a/m",)"
              R"("needLogin":1,"noWxKfQrcode":"https://a/qr.png","rightTip":"新"})");
    EXPECT_EQ(UserCenterMenuBean::fromJson(entry.toJson()), entry);

    // A null and a missing key read alike, as an empty optional.
    const auto bare = UserCenterMenuBean::fromJson(Json{{"menuType", 2}, {"menuName", nullptr}});
    EXPECT_FALSE(bare.menuName);
    EXPECT_FALSE(bare.iconUrl);
    EXPECT_EQ(UserCenterMenuBean::fromJson(Json::object()), UserCenterMenuBean{});
    // Empty fields are written as null rather than left out.
    EXPECT_EQ(UserCenterMenuBean{}.toJson().dump(),
              R"({"iconUrl":null,"menuName":null,"menuType":null,"menuUrl":null,"needLogin":null,)"
              R"("noWxKfQrcode":null,"rightTip":null})");
}

TEST(MyBeansTest, AValueOfAnotherKindFailsTheEntry)
{
    const struct
    {
        Json json;
        const char *path;
    } cases[] = {
        {Json{{"menuType", "4"}}, "menuType"},
        {Json{{"needLogin", true}}, "needLogin"},
        {Json{{"menuName", 5}}, "menuName"},
        {Json{{"iconUrl", Json::array()}}, "iconUrl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json.dump());
        try {
            UserCenterMenuBean::fromJson(c.json);
            // Without this line a value that was wrongly accepted would pass, since the catch
            // would not run.
            ADD_FAILURE() << "read";
        } catch (const platform::JsonTypeError &error) {
            EXPECT_EQ(error.path(), c.path);
        }
    }
}

} // namespace
} // namespace movra::features::my
