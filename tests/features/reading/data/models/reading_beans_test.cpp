/*
 * Checks how the JSON of the reading pages becomes beans and goes back to JSON. One test runs a
 * table of inputs that either read or throw a JsonTypeError naming the path of the bad value. The
 * other writes beans with absent fields, compares the exact text and reads it back. The two tests
 * share no state.
 */
#include "features/reading/data/models/reading_catalogue_beans.h"
#include "features/reading/data/models/reading_home_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::reading {
namespace {

using platform::Json;

TEST(ReadingBeansTest, NumbersReadTheirIntegerPartAndAWrongKindNamesItsPath)
{
    const struct
    {
        const char *name;
        const char *json;
        std::function<void(const Json &)> read;
        const char *failingPath; // null: reads
    } cases[] = {
        {"3.0 as a stage type", R"({"autoId": 3.0, "stageType": 1.0})",
         [](const Json &j) {
             // The JSON holds 3.0 and 1.0, which are floating-point numbers, yet they fill integer
             // fields as 3 and 1.
             const auto book = TextbookEnglishBean::fromJson(j);
             EXPECT_EQ(book.autoId, 3);
             EXPECT_EQ(book.stageType, 1);
         },
         nullptr},
        {"a text for a nested book's number",
         R"({"id": 8, "bookStageResults": [{"bookTypeList": [{"bookList": [{"autoId": "41"}]}]}]})",
         [](const Json &j) { ReadBookStageResultBean::fromJson(j); },
         "bookStageResults[0].bookTypeList[0].bookList[0].autoId"},
        {"a number for a grade key", R"({"list": [{"key": 3, "value": "三年级"}]})",
         [](const Json &j) { HomeGradeBean::fromJson(j); }, "list[0].key"},
        {"an object for the hero list", R"({"list": {"type": 1}})",
         [](const Json &j) { ReadHomeResultBean::fromJson(j); }, "list"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Json json = Json::parse(c.json);
        // Rows without a failing path run outside the try block, so an unexpected exception is not
        // mistaken for the expected one.
        if (!c.failingPath) {
            c.read(json);
            continue;
        }
        try {
            c.read(json);
            // Reached when nothing was thrown. It records a failure without leaving the loop, so
            // the later rows still run.
            ADD_FAILURE() << "read";
        } catch (const platform::JsonTypeError &error) {
            // The path may stand anywhere in the message. List positions in it count from 0, as in
            // list[0].key.
            EXPECT_NE(std::string(error.what()).find(c.failingPath), std::string::npos) << error.what();
        }
    }
}

TEST(ReadingBeansTest, AbsentFieldsAreWrittenAsNullInTableOrderAndReadBackEqual)
{
    const auto home = UserReadHomeResultBean::fromJson(
        Json::parse(R"({"userReadList": [{"courseId": 5, "showName": "Cat"}], "kindList": []})"));
    EXPECT_FALSE(home.more.has_value());
    // Comparing text pins the key order too: userReadList came first in the input but is written
    // last. The empty kindList stays [], while the absent more becomes null.
    EXPECT_EQ(home.toJson().dump(),
              R"({"kindList":[],"more":null,"userReadList":[{"courseId":5,"showImage":null,"showName":"Cat","type":null}]})");
    // This holds because a written null reads back as an absent field.
    EXPECT_EQ(UserReadHomeResultBean::fromJson(home.toJson()), home);

    const auto info = ReadHomeResultBean::fromJson(Json::object());
    EXPECT_FALSE(info.kindList.has_value());
    EXPECT_FALSE(info.list.has_value());

    // The catalogue's book keeps its 24 keys in the server's order.
    const Json written = TextbookEnglishBean{}.toJson();
    // Gathering the keys in an array lets one comparison check their names, number and order, even
    // though no field of the bean was set.
    Json keys = Json::array();
    for (const auto &item : written.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys.dump(), R"(["addTime","autoId","bookCover","bookDesc","bookName","bookType","bookTypeName",)"
                           R"("bookVersion","chapterNum","createTime","frequencyType","grade","readKindType",)"
                           R"("showOrder","showStatus","stageId","stageType","tags","typeId","typeName",)"
                           R"("unitStatus","uploadDesc","uploadUser","wordsNum"])");
}

} // namespace
} // namespace movra::features::reading
