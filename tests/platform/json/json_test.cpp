/*
 * Checks that JSON turned into a QVariant and back is equal to the original, including nulls,
 * nested containers and an integer above the signed 64-bit range.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace movra::platform {
namespace {

TEST(Json, VariantRoundTripKeepsValueKinds)
{
    // Keys sorted: a QVariantMap orders them so.
    const auto json = Json::parse(
        R"({"big": 18446744073709551615, "count": 3, "flag": true, "list": [1, "a", null],
            "nested": {"x": 0.25}, "none": null, "text": "词"})");

    const QVariant variant = jsonToVariant(json);

    EXPECT_EQ(variant.toMap().value("count").typeId(), QMetaType::LongLong);
    EXPECT_EQ(variantToJson(variant), json);
}

} // namespace
} // namespace movra::platform
