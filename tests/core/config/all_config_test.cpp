#include "core/config/all_config_readers.h"
#include "core/network/response_error.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace movra::core {
namespace {

using platform::Json;

class FakeAllConfigRepository final : public AllConfigRepository
{
public:
    // The envelope the server answers, or an error to throw.
    std::function<Json()> answer;
    int calls = 0;

    QCoro::Task<DataResponse<AllConfigBean>> getAllConfigData() override
    {
        ++calls;
        Json map = answer();
        co_return DataResponse<AllConfigBean>::fromJson(map);
    }
};

Json envelopeWith(Json data)
{
    return {{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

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
        if (c.value) {
            data["showWordWriting"] = *c.value;
            data["showCustomizeKeyboard"] = *c.value;
        }
        FakeAllConfigRepository repository;
        repository.answer = [&] { return envelopeWith(data); };
        EXPECT_EQ(test::await(readShowWordWriting(fetchAllConfig(repository))), c.on);
        EXPECT_EQ(test::await(readCanUseCustomizeKeyboard(fetchAllConfig(repository))), c.on);
    }
}

TEST(AllConfigTest, ReadersAnswerOffOnAnyFailure)
{
    const struct
    {
        const char *name;
        std::function<Json()> answer;
    } cases[] = {
        {"transport", []() -> Json { throw std::runtime_error("no network"); }},
        {"envelope code", [] { return Json{{"code", 500}, {"msg", "busy"}, {"data", {{"showWordWriting", "1"}}}}; }},
        {"missing data", [] { return Json{{"code", 200}, {"msg", "ok"}}; }},
        {"wrong type", [] { return envelopeWith({{"showWordWriting", 1}}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeAllConfigRepository repository;
        repository.answer = c.answer;
        EXPECT_FALSE(test::await(readShowWordWriting(fetchAllConfig(repository))));
        EXPECT_FALSE(test::await(readCanUseCustomizeKeyboard(fetchAllConfig(repository))));
    }
}

TEST(AllConfigTest, PkEntryShowsUnlessTheLoadedSwitchSaysOtherwise)
{
    const auto withPk = [](std::optional<QString> value) {
        AllConfigBean bean;
        bean.showIndexPk = std::move(value);
        return std::optional<AllConfigBean>(bean);
    };
    EXPECT_TRUE(AllConfigBean::showsIndexPk(std::nullopt));
    EXPECT_TRUE(AllConfigBean::showsIndexPk(withPk(std::nullopt)));
    EXPECT_TRUE(AllConfigBean::showsIndexPk(withPk(QStringLiteral("1"))));
    EXPECT_FALSE(AllConfigBean::showsIndexPk(withPk(QStringLiteral("0"))));
    EXPECT_FALSE(AllConfigBean::showsIndexPk(withPk(QString())));
}

TEST(AllConfigTest, WriterWritesAllSixKeysAbsentAsNull)
{
    AllConfigBean bean = AllConfigBean::fromJson({{"wordSpellSpeed", "3"}, {"useVideoMode", "1"}, {"other", 1}});
    EXPECT_EQ(bean.toJson().dump(),
              R"({"showCustomizeKeyboard":null,"showIndexPk":null,"showReadBookChangeButton":null,)"
              R"("showWordWriting":null,"useVideoMode":"1","wordSpellSpeed":"3"})");
    EXPECT_EQ(AllConfigBean::fromJson(bean.toJson()), bean);
}

} // namespace
} // namespace movra::core
