/*
 * Checks how AllConfigBean turns text values into yes or no answers and how it writes itself back
 * to JSON. The defaults differ: the word writing and keyboard switches are off unless the text is
 * exactly "1", while the PK entry shows until a loaded value says otherwise.
 */
#include "core/config/all_config_bean.h"

#include <gtest/gtest.h>

#include <optional>

namespace movra::core {
namespace {

using platform::Json;

TEST(AllConfigTest, OnlyTheExactTextOneTurnsASwitchOn)
{
    const struct
    {
        const char *name;
        std::optional<Json> value; // none: the key is absent
        bool on;
    } cases[] = {
        {"one", "1", true},     {"zero", "0", false},       {"true", "true", false},
        {"empty", "", false},   {"absent", std::nullopt, false}, {"padded", " 1", false},
        {"null", nullptr, false}, {"two", "2", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Json data = Json::object();
        // Absent and null are separate cases: nullopt leaves the key out, while nullptr fills the
        // optional with a JSON null.
        if (c.value) {
            data["showWordWriting"] = *c.value;
            data["showCustomizeKeyboard"] = *c.value;
        }
        const AllConfigBean bean = AllConfigBean::fromJson(data);
        EXPECT_EQ(bean.canShowWordWriting(), c.on);
        EXPECT_EQ(bean.canUseCustomizeKeyboard(), c.on);
    }
}

TEST(AllConfigTest, PkEntryShowsUnlessTheLoadedSwitchSaysOtherwise)
{
    const auto withPk = [](std::optional<QString> value) {
        AllConfigBean bean;
        bean.showIndexPk = std::move(value);
        return std::optional<AllConfigBean>(bean);
    };
    // A missing bean or a missing value shows the entry. An empty text counts as a loaded value
    // and hides it, just as "0" does.
    EXPECT_TRUE(AllConfigBean::showsIndexPk(std::nullopt));
    EXPECT_TRUE(AllConfigBean::showsIndexPk(withPk(std::nullopt)));
    EXPECT_TRUE(AllConfigBean::showsIndexPk(withPk(QStringLiteral("1"))));
    EXPECT_FALSE(AllConfigBean::showsIndexPk(withPk(QStringLiteral("0"))));
    EXPECT_FALSE(AllConfigBean::showsIndexPk(withPk(QString())));
}

TEST(AllConfigTest, WriterWritesAllSixKeysAbsentAsNull)
{
    // The unknown key "other" is dropped on reading, so it does not come back in the output.
    AllConfigBean bean = AllConfigBean::fromJson({{"wordSpellSpeed", "3"}, {"useVideoMode", "1"}, {"other", 1}});
    EXPECT_EQ(bean.toJson().dump(),
              R"({"showCustomizeKeyboard":null,"showIndexPk":null,"showReadBookChangeButton":null,)"
              R"("showWordWriting":null,"useVideoMode":"1","wordSpellSpeed":"3"})");
    EXPECT_EQ(AllConfigBean::fromJson(bean.toJson()), bean);
}

} // namespace
} // namespace movra::core
