#include "platform/json/json_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movra::platform {
namespace {

// The same value as Json::parse, with key order, number kinds and nulls.
TEST(JsonParseTest, GivesWhatJsonParseGives)
{
    const std::vector<std::string> texts{
        R"({"b":1,"a":[1,2.5,-3,18446744073709551615,null,true,false,"x"],"c":{}})",
        R"([{"big":[{"k":[1,2,3],"z":"中文"}],"then":1,"more":2,"keys":3,"after":4}])",
        // A repeated key keeps its first place and takes the last value.
        R"({"a":1,"b":2,"a":{"c":3}})",
        R"("just text")",
        R"(  42  )",
        R"([[],[[]],{"":""}])",
        // Containers as the values of keys at every depth, and closing
        // back into an array and an object.
        R"({"a":[{"b":{"c":[[],{}]},"d":2},3],"e":{"f":[{"g":null}]},"h":"last"})",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const Json expected = Json::parse(text);
        const Json parsed = parseJson(text);
        EXPECT_EQ(parsed, expected);
        EXPECT_EQ(parsed.dump(), expected.dump());
    }
}

// Bad text fails with the parse error Json::parse gives.
TEST(JsonParseTest, FailsAsJsonParseFails)
{
    const std::vector<std::string> texts{
        "", "{", R"({"a":})", "[1,]", "01", R"({"a":1} x)", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "[1 2]",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        int expectedId = 0;
        try {
            [[maybe_unused]] const Json accepted = Json::parse(text);
            ADD_FAILURE() << "Json::parse accepted it";
        } catch (const Json::parse_error &error) {
            expectedId = error.id;
        }
        try {
            [[maybe_unused]] const Json accepted = parseJson(text);
            ADD_FAILURE() << "parseJson accepted it";
        } catch (const Json::parse_error &error) {
            EXPECT_EQ(error.id, expectedId);
        }
    }
}

// Nothing where Json::parse without exceptions gives a discarded value,
// also for a number beyond a double's range.
TEST(JsonParseTest, TryParseGivesNothingWhereJsonParseDiscards)
{
    const std::vector<std::string> texts{
        R"({"a":[1,{"b":2}]})", "[]", "null", "", "{", "[1,]", "1e999", R"({"a":[1e999]})", "\"\xc0\xaf\"",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const Json expected = Json::parse(text, nullptr, false);
        const std::optional<Json> parsed = tryParseJson(text);
        ASSERT_EQ(parsed.has_value(), !expected.is_discarded());
        if (parsed) {
            EXPECT_EQ(*parsed, expected);
        }
    }
}

} // namespace
} // namespace movra::platform
