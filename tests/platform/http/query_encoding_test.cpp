/*
 * Pins down how query parameters become text: percent-encoding of a single component, the text
 * form of a JSON value, and the joining of pairs into a query. The cases use literal expected
 * bytes, so a change in escaping or number format shows up directly.
 */
#include "platform/http/query_encoding.h"

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

TEST(QueryEncodingTest, ComponentsKeepOnlyUnreservedCharacters)
{
    const struct
    {
        QString text;
        QByteArray encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b", "a%2Bb"},
        {"2*3", "2%2A3"},
        {"a b", "a%20b"},
        {"k=v&x", "k%3Dv%26x"},
        {"a/b?#%", "a%2Fb%3F%23%25"},
        {QString::fromUtf8("中~"), "%E4%B8%AD~"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(encodeQueryComponent(c.text), c.encoded) << c.text.toStdString();
}

TEST(QueryEncodingTest, ValuesTakeTheirTextForms)
{
    EXPECT_EQ(queryValueText(Json("x y")), QString("x y"));
    EXPECT_EQ(queryValueText(Json(-12)), QString("-12"));
    // The largest unsigned 64-bit value would lose digits if it passed through a double or a
    // signed integer.
    EXPECT_EQ(queryValueText(Json(18446744073709551615ull)), QString("18446744073709551615"));
    EXPECT_EQ(queryValueText(Json(2.0)), QString("2.0"));
    EXPECT_EQ(queryValueText(Json(0.1)), QString("0.1"));
    EXPECT_EQ(queryValueText(Json(true)), QString("true"));
    EXPECT_EQ(queryValueText(Json(nullptr)), std::nullopt);
    EXPECT_THROW(queryValueText(Json::array({1})), std::invalid_argument);
    EXPECT_THROW(queryValueText(Json::object()), std::invalid_argument);
}

TEST(QueryEncodingTest, QueryKeepsOrderAndLeavesOutNulls)
{
    // The repeated key b must appear twice, in its own places, so the parameters cannot be held in
    // a map.
    const QueryParams params{{"b", 1}, {"gone", nullptr}, {"a b", "+"}, {"b", "again"}};
    EXPECT_EQ(encodeQuery(params), QByteArray("b=1&a%20b=%2B&b=again"));
    EXPECT_EQ(encodeQuery({{"only", nullptr}}), QByteArray());
}

} // namespace
} // namespace movra::platform
