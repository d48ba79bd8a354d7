/*
 * Pins down how the envelope readers treat the same JSON: which codes they accept, which error
 * wins when several things are wrong, and what they write back into the map. The first test sends
 * a table of envelopes through outcome(), which turns a result or exception into one comparable
 * string. The others look at the values themselves: defaults, data sent as text, the accepted list
 * shapes, and the data carried by a ResponseError. The readers can modify their argument, so the
 * tests parse or copy a map before reading it.
 */
#include "core/network/data_response.h"
#include "core/network/list_response.h"
#include "core/network/response_base.h"
#include "core/network/response_error.h"
#include "platform/json/bean.h"

#include <gtest/gtest.h>

namespace movra::core {

// One field list feeds both the declaration inside the bean and the definition below it, so a new
// field is added here once.
#define MOVRA_TEST_NAME_FIELDS(F) F(std::optional<QString>, name)

struct NameBean
{
    MOVRA_BEAN(NameBean, MOVRA_TEST_NAME_FIELDS);
};

MOVRA_BEAN_DEFINE(NameBean, MOVRA_TEST_NAME_FIELDS)

namespace {

using platform::Json;
using platform::JsonTypeError;

enum class Reader { Base, Data, Raw, List };

const char *readerName(Reader reader)
{
    switch (reader) {
    case Reader::Base: return "ResponseBase";
    case Reader::Data: return "DataResponse";
    case Reader::Raw: return "DataResponse::raw";
    case Reader::List: return "ListResponse";
    }
    return "";
}

// What a reader did with an envelope: "ok <code>", the ResponseError text, or
// "type error at <path>".
std::string outcome(Reader reader, const char *text)
{
    // Parsed anew for each call, because a reader may rewrite the map and the next one must see
    // the original text.
    Json map = Json::parse(text);
    try {
        switch (reader) {
        case Reader::Base:
            return "ok " + std::to_string(ResponseBase::fromJson(map).code);
        case Reader::Data:
            return "ok " + std::to_string(DataResponse<NameBean>::fromJson(map).code);
        case Reader::Raw:
            return "ok " + std::to_string(DataResponse<Json>::raw(map, [](const Json &d) { return d; }).code);
        case Reader::List:
            return "ok " + std::to_string(ListResponse<NameBean>::fromJson(map).code);
        }
    } catch (const ResponseError &error) {
        return error.what();
    } catch (const JsonTypeError &error) {
        return "type error at " + error.path();
    }
    // Not reached for the four enumerators, as each case above returns or throws.
    return {};
}

// One envelope and the readers that must all give the same outcome for it.
struct OutcomeCase
{
    const char *envelope;
    std::vector<Reader> readers;
    std::string expected;
};

TEST(Envelope, ReadersAcceptSuccessCodesAndRejectTheRest)
{
    constexpr auto Base = Reader::Base, Data = Reader::Data, Raw = Reader::Raw, List = Reader::List;
    // Codes 200 and 0 succeed, and a missing code reads as 0. DataResponse also needs data: with
    // code 200 and none it throws the ResponseError "[200] ok", where ResponseBase and
    // ListResponse return "ok 200". A code of the wrong type is reported ahead of missing data,
    // and a failing code ahead of data that doesn't convert, so the server's message is not lost
    // behind a type error.
    const std::vector<OutcomeCase> cases = {
        {R"({"code": 200, "msg": "ok"})", {Base, List}, "ok 200"},
        {R"({"code": 200, "msg": "ok"})", {Data, Raw}, "[200] ok"},
        {R"({"code": 200, "data": null})", {Data, Raw}, "[200] "},
        {R"({"msg": "x", "data": {"name": "a"}})", {Base, Data, Raw}, "ok 0"},
        {R"({"code": 0, "data": []})", {Raw, List}, "ok 0"},
        {R"({"code": 444, "msg": "登录已失效"})", {Base, Data, Raw, List}, "[444] 登录已失效"},
        {R"({"code": 201, "msg": "m", "data": {}})", {Base, Data, Raw, List}, "[201] m"},
        // Envelope keys of the wrong type.
        {R"({"code": "200", "data": {}})", {Base, Data, Raw, List}, "type error at code"},
        {R"({"code": "200"})", {Base, Data, Raw, List}, "type error at code"},
        {R"({"code": 200.0})", {Base, Data, Raw, List}, "type error at code"},
        {R"({"code": 200, "msg": 5})", {Base, List}, "type error at msg"},
        {R"({"code": 200, "encrypt": "2"})", {Base, List}, "type error at encrypt"},
        {R"({"code": 200, "zip": 1.5})", {Base, List}, "type error at zip"},
        {R"({"code": 200, "total": "3"})", {List}, "type error at total"},
        {R"({"code": 200, "data": {"list": [], "total": 1.5}})", {List}, "type error at total"},
        {R"([])", {Base, Data, Raw, List}, "type error at "},
        // Data of the wrong type in a success envelope.
        {R"({"code": 200, "data": [1]})", {Data}, "type error at data"},
        {R"({"code": 200, "data": "9f3ac0d1"})", {Data}, "type error at data"},
        {R"({"code": 200, "data": {"name": 5}})", {Data}, "type error at data.name"},
        {R"({"code": 200, "data": {"x": 1}})", {List}, "type error at data"},
        {R"({"code": 200, "data": [{"name": "a"}, 1]})", {List}, "type error at data[1]"},
        {R"({"code": 200, "data": [{"name": 1}]})", {List}, "type error at data[0].name"},
        // A failing envelope shows the server's message whatever its data holds.
        {R"({"code": 500, "msg": "服务器繁忙", "data": "9f3ac0d1"})", {Data, Raw}, "[500] 服务器繁忙"},
        {R"({"code": 500, "msg": "服务器繁忙", "data": {"name": 5}})", {Data}, "[500] 服务器繁忙"},
        {R"({"code": 500, "msg": "服务器繁忙", "data": [1]})", {Data, List}, "[500] 服务器繁忙"},
        {R"({"code": 500, "msg": "服务器繁忙", "data": {"list": [], "total": "x"}})", {List}, "[500] 服务器繁忙"},
    };
    for (const auto &[envelope, readers, expected] : cases) {
        for (const Reader reader : readers)
            EXPECT_EQ(outcome(reader, envelope), expected) << readerName(reader) << " " << envelope;
    }
}

TEST(Envelope, BaseReadsEveryKeyAndDefaults)
{
    // The expected value is in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(ResponseBase::fromJson(Json::parse(R"({"code": 200, "msg": "ok", "encrypt": 2, "zip": 1})")),
              (ResponseBase{.code = 200, .msg = "ok", .encrypt = 2, .zip = 1}));
    // A null key counts as a missing one, so the result equals a default-constructed ResponseBase.
    EXPECT_EQ(ResponseBase::fromJson(Json::parse(R"({"code": null, "msg": null, "encrypt": null})")),
              ResponseBase{});
}

TEST(Envelope, DataTextIsDecodedInPlaceExceptForRaw)
{
    // Here data is a string that itself holds JSON, not an object.
    const Json envelope = Json::parse(R"({"code": 200, "data": "{\"name\": \"a\"}"})");

    Json map = envelope;
    const auto decoded = DataResponse<NameBean>::fromJson(map);
    EXPECT_EQ(decoded.data.name, QStringLiteral("a"));
    // fromJson() replaces the text in the caller's map with the decoded object, so a later reader
    // of that map finds the object.
    EXPECT_EQ(map.at("data"), Json::parse(R"({"name": "a"})"));

    map = envelope;
    const auto raw = DataResponse<QString>::raw(map, platform::fromJsonValue<QString>);
    EXPECT_EQ(raw.data, QStringLiteral(R"({"name": "a"})"));
    // raw() passes the string to the converter untouched and leaves the map as it was.
    EXPECT_EQ(map, envelope);

    map = Json::parse(R"({"code": 200, "data": "not json"})");
    EXPECT_THROW(DataResponse<NameBean>::fromJson(map), JsonTypeError);
    // When the text can't be decoded the reader throws, but the original string stays in the map.
    EXPECT_EQ(map.at("data"), "not json");
}

TEST(Envelope, RawHandsAnyValueToTheConverter)
{
    Json number = Json::parse(R"({"code": 200, "data": 3.9})");
    // The converter decides what is acceptable: 3.9 becomes 3 by dropping the fraction instead of
    // raising a type error.
    EXPECT_EQ(DataResponse<qint64>::raw(number, platform::fromJsonValue<qint64>).data, 3);

    Json list = Json::parse(R"({"code": 0, "data": [{"name": "a"}, {"name": "b"}]})");
    const auto names = DataResponse<std::vector<NameBean>>::raw(list, platform::fromJsonValue<std::vector<NameBean>>);
    ASSERT_EQ(names.data.size(), 2u);
    EXPECT_EQ(names.data[1].name, QStringLiteral("b"));
}

TEST(Envelope, ListShapesComeOutAsOneList)
{
    struct ShapeCase
    {
        const char *envelope;
        std::vector<const char *> names;
        std::optional<qint64> total;
    };
    // The total is taken from the level that holds the list: with 9 outside and 2 beside the list
    // the result is 2, and with 9 outside and none beside it there is no total. The rows key is
    // used when data is absent; a null data gives an empty list even if rows has items.
    const std::vector<ShapeCase> cases = {
        {R"({"code": 200, "data": [{"name": "a"}, {"name": "b"}], "total": 5})", {"a", "b"}, 5},
        {R"({"code": 200, "rows": [{"name": "a"}]})", {"a"}, std::nullopt},
        {R"({"code": 200, "rows": [{"name": "a"}], "data": null})", {}, std::nullopt},
        {R"({"code": 200, "total": 9, "data": {"list": [{"name": "a"}], "total": 2}})", {"a"}, 2},
        {R"({"code": 200, "total": 9, "data": {"list": [{"name": "a"}]}})", {"a"}, std::nullopt},
        {R"({"code": 200, "data": {"list": null, "total": 0}})", {}, 0},
        {R"({"code": 200, "data": {"data": [{"name": "a"}]}})", {"a"}, std::nullopt},
        {R"({"code": 200, "data": {"data": null}})", {}, std::nullopt},
        {R"({"code": 200, "data": {"list": {"data": [{"name": "a"}]}}})", {"a"}, std::nullopt},
        {R"({"msg": "ok"})", {}, std::nullopt},
    };
    for (const auto &[envelope, names, total] : cases) {
        Json map = Json::parse(envelope);
        const auto response = ListResponse<NameBean>::fromJson(map);

        std::vector<NameBean> expected;
        // Whatever the original shape, the reader leaves a plain array under data, empty if there
        // were no items, so the map is compared as well as the response.
        Json expectedData = Json::array();
        for (const char *name : names) {
            expected.push_back({.name = name});
            expectedData.push_back({{"name", name}});
        }
        EXPECT_EQ(response.data, expected) << envelope;
        EXPECT_EQ(response.total, total) << envelope;
        EXPECT_EQ(map.at("data"), expectedData) << envelope;
    }
}

TEST(Envelope, FailingEnvelopeKeepsItsDataWhenItConverts)
{
    // Returns a copy of the ResponseError, so it can be examined after the handler ends. Other
    // exceptions pass through, and a read that succeeds raises logic_error.
    const auto errorOf = [](auto read) -> ResponseError {
        try {
            read();
        } catch (const ResponseError &error) {
            return error;
        }
        throw std::logic_error("no ResponseError");
    };

    Json map = Json::parse(R"({"code": 500, "msg": "m", "data": {"name": "a"}})");
    const ResponseError withData = errorOf([&] { DataResponse<NameBean>::fromJson(map); });
    EXPECT_EQ(withData.code(), 500);
    EXPECT_EQ(withData.msg(), QStringLiteral("m"));
    EXPECT_EQ(withData.text(), QStringLiteral("[500] m"));
    // data<T>() gives a pointer to the converted value, or null if there is none, so it is checked
    // before use.
    ASSERT_NE(withData.data<NameBean>(), nullptr);
    EXPECT_EQ(withData.data<NameBean>()->name, QStringLiteral("a"));

    map = Json::parse(R"({"code": 500, "msg": "m", "data": {"name": 5}})");
    // The name has the wrong type and can't be converted; the ResponseError is still thrown, just
    // without data, and no type error takes its place.
    EXPECT_EQ(errorOf([&] { DataResponse<NameBean>::fromJson(map); }).data<NameBean>(), nullptr);

    map = Json::parse(R"({"code": 500, "msg": "m", "rows": [{"name": "a"}]})");
    // Kept in a variable because the pointer from data() refers into the error. The items came
    // from rows, so the fallback for a missing data key works for failing codes too.
    const ResponseError listError = errorOf([&] { ListResponse<NameBean>::fromJson(map); });
    ASSERT_NE(listError.data<std::vector<NameBean>>(), nullptr);
    EXPECT_EQ(listError.data<std::vector<NameBean>>()->size(), 1u);
}

} // namespace
} // namespace movra::core
