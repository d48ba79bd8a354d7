// Coded enumerations on their own and as bean fields: the code table, the
// text form, and reading by the integer rule with codes outside the table
// absent.

#include "platform/json/coded_enum.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::platform::coded_test {

#define MOVRA_CODED_TEST_STATUS_VALUES(V) V(open, 0) V(ready, 1) V(done, 2)
MOVRA_CODED_ENUM(TestStatus, MOVRA_CODED_TEST_STATUS_VALUES);

// A table without code 0, with a member named after a keyword.
#define MOVRA_CODED_TEST_KIND_VALUES(V) V(physical, 1) V(virtual_, 2) V(far, 40)
MOVRA_CODED_ENUM(TestKind, MOVRA_CODED_TEST_KIND_VALUES);

#define MOVRA_CODED_TEST_BEAN_FIELDS(F)                                                            \
    F(std::optional<TestStatus>, status)                                                           \
    F(TestKind, kind, .def = TestKind::far)                                                        \
    F(std::optional<std::vector<TestStatus>>, history)

struct CodedTestBean
{
    MOVRA_BEAN(CodedTestBean, MOVRA_CODED_TEST_BEAN_FIELDS);
};
MOVRA_BEAN_DEFINE(CodedTestBean, MOVRA_CODED_TEST_BEAN_FIELDS)

namespace {

TEST(CodedEnumTest, TheTableGivesIndexOrderCodesAndTexts)
{
    const auto values = codedValues<TestKind>();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1].value, TestKind::virtual_);
    EXPECT_EQ(static_cast<int>(TestKind::far), 2); // the index, not the code
    EXPECT_EQ(codeOf(TestKind::far), 40);
    EXPECT_EQ(codedFromCode<TestKind>(40), TestKind::far);
    EXPECT_EQ(codedFromCode<TestKind>(0), std::nullopt);
    EXPECT_EQ(toText(TestStatus::ready), QStringLiteral("TestStatus.ready"));
    EXPECT_EQ(toText(TestKind::virtual_), QStringLiteral("TestKind.virtual"));
}

TEST(CodedEnumTest, AFieldReadsItsCodeByTheIntegerRule)
{
    const struct
    {
        const char *json;
        std::optional<TestStatus> status;
    } cases[] = {
        {R"({"status": 1})", TestStatus::ready},
        {R"({"status": 0})", TestStatus::open},
        {R"({"status": 1.9})", TestStatus::ready},  // cut toward zero
        {R"({"status": -0.5})", TestStatus::open},  // cut toward zero
        {R"({"status": 3})", std::nullopt},         // outside the table
        {R"({"status": -1})", std::nullopt},
        {R"({"status": null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CodedTestBean::fromJson(Json::parse(c.json)).status, c.status);
    }
    // A plain field outside the table keeps its default.
    EXPECT_EQ(CodedTestBean::fromJson(Json{{"kind", 0}}).kind, TestKind::far);
    EXPECT_EQ(CodedTestBean::fromJson(Json{{"kind", 2}}).kind, TestKind::virtual_);
    // In a list the unknown codes drop out.
    EXPECT_EQ(CodedTestBean::fromJson(Json::parse(R"({"history": [2, 7, 0]})")).history,
              (std::vector<TestStatus>{TestStatus::done, TestStatus::open}));
}

TEST(CodedEnumTest, AValueOfAnotherKindFailsNamingItsPlace)
{
    const struct
    {
        const char *json;
        const char *path;
    } cases[] = {
        {R"({"status": "1"})", "status"},
        {R"({"status": true})", "status"},
        {R"({"status": 1e300})", "status"}, // a number out of the integer range
        {R"({"history": [1, "2"]})", "history[1]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            CodedTestBean::fromJson(Json::parse(c.json));
            ADD_FAILURE() << "read";
        } catch (const JsonTypeError &error) {
            EXPECT_EQ(error.path(), c.path);
        }
    }
}

TEST(CodedEnumTest, AFieldWritesItsCode)
{
    const CodedTestBean bean{.status = TestStatus::done, .kind = TestKind::far,
                             .history = std::vector{TestStatus::ready}};
    EXPECT_EQ(bean.toJson().dump(), R"({"status":2,"kind":40,"history":[1]})");
    EXPECT_EQ(CodedTestBean::fromJson(bean.toJson()), bean);
    EXPECT_EQ(CodedTestBean{}.toJson().dump(), R"({"status":null,"kind":40,"history":null})");
}

} // namespace
} // namespace movra::platform::coded_test
