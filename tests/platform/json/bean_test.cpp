/*
 * Exercises the bean macros through the sample beans: reading from JSON, writing back, equality
 * and the variant view. Strict fields throw a JsonTypeError carrying the path of the bad value,
 * while lenient ones coerce or fall back to their default. Many expectations compare dumped text
 * and not JSON values, because the text also shows key order and which nulls were written.
 */
#include "sample_beans.h"

#include <gtest/gtest.h>

namespace movra::test {
namespace {

using movra::platform::JsonTypeError;

TEST(Bean, ReadsEveryKindAndWritesKeysInDeclaredOrder)
{
    // The keys stand in the reverse of the declared order, so output in declared order cannot be
    // an echo of the input. The key unknown has no field and must disappear.
    const auto json = Json::parse(R"({
        "pathRouter": "/a", "extra": {"k": [1, "x"]}, "study": {"days": 3},
        "words": [{"words": "cat", "phoneList": [{"phone": "k", "phoneScore": 80}]}],
        "tags": ["a", "b"], "finished": true, "ratio": 0.5, "coverUrl": "c.png",
        "stageType": 2, "bookName": "书", "autoId": 7, "unknown": 1})");

    const BookBean book = BookBean::fromJson(json);

    EXPECT_EQ(book.autoId, 7);
    EXPECT_EQ(book.bookName, QStringLiteral("书"));
    EXPECT_EQ(book.stageType, 2);
    EXPECT_EQ(book.cover, QStringLiteral("c.png"));
    EXPECT_DOUBLE_EQ(book.ratio, 0.5);
    EXPECT_TRUE(book.finished);
    EXPECT_EQ(book.tags, (QStringList{"a", "b"}));
    ASSERT_EQ(book.words.size(), 1u);
    EXPECT_EQ(book.words[0].words, QStringLiteral("cat"));
    EXPECT_EQ(book.words[0].underLine, std::nullopt);
    EXPECT_EQ(book.words[0].phoneList, (std::vector<PhoneBean>{{.phone = "k", .phoneScore = 80}}));
    EXPECT_EQ(book.study, StudyBean{.days = 3});
    EXPECT_EQ(book.extra, Json::parse(R"({"k": [1, "x"]})"));
    EXPECT_EQ(book.pathRouter, QStringLiteral("/a"));

    // Key order comes from the field list. The absent underLine is written as null, and cover goes
    // out under its JSON key coverUrl.
    EXPECT_EQ(book.toJson().dump(),
              R"({"autoId":7,"bookName":"书","stageType":2,"coverUrl":"c.png","ratio":0.5,)"
              R"("finished":true,"tags":["a","b"],"words":[{"words":"cat","underLine":null,)"
              R"("phoneList":[{"phone":"k","phoneScore":80}]}],"study":{"days":3},)"
              R"("extra":{"k":[1,"x"]},"pathRouter":"/a"})");
    EXPECT_EQ(BookBean::fromJson(book.toJson()), book);
}

TEST(Bean, MissingAndNullKeysTakeTheDefaults)
{
    const auto allNull = Json::parse(R"({"autoId": null, "bookName": null, "stageType": null,
        "coverUrl": null, "ratio": null, "finished": null, "tags": null, "words": null,
        "study": null, "extra": null, "pathRouter": null})");

    // A missing key and an explicit null must give the same bean, so both inputs share one set of
    // checks.
    for (const auto &json : {Json::object(), allNull}) {
        const BookBean book = BookBean::fromJson(json);
        EXPECT_EQ(book, BookBean{});
        EXPECT_EQ(book.stageType, 1);
        EXPECT_EQ(book.cover, QStringLiteral("none.png"));
        // Absent optionals are written as null, except the one that skips its key.
        EXPECT_EQ(book.toJson().dump(),
                  R"({"autoId":0,"bookName":"","stageType":1,"coverUrl":"none.png","ratio":0.0,)"
                  R"("finished":false,"tags":[],"words":[],"study":null,"extra":null})");
    }

    // An absent list stays apart from an empty one.
    EXPECT_EQ(WordBean::fromJson(Json::object()).phoneList, std::nullopt);
    EXPECT_EQ(WordBean::fromJson(Json::parse(R"({"phoneList": []})")).phoneList,
              std::vector<PhoneBean>{});
    EXPECT_EQ(WordBean{}.toJson().dump(), R"({"words":null,"underLine":null,"phoneList":null})");
}

// The fraction is cut toward zero, not rounded or floored: 12.9 gives 12 and -12.9 gives -12.
// INT64_MAX must stay exact, which a detour through a double would not allow.
TEST(Bean, IntegerFieldsKeepTheIntegerPartOfAnyNumber)
{
    const std::vector<std::pair<const char *, qint64>> cases = {
        {"7", 7}, {"1.0", 1}, {"12.9", 12}, {"-12.9", -12}, {"9223372036854775807", INT64_MAX},
    };
    for (const auto &[number, expected] : cases) {
        const auto json = Json::parse(std::string(R"({"days": )") + number + "}");
        EXPECT_EQ(StudyBean::fromJson(json).days, expected) << number;
    }
}

TEST(Bean, ValuesOfTheWrongKindAreTypeErrorsNamingTheirPlace)
{
    // Paths join keys with dots and add list indexes from 0, as in
    // words[0].phoneList[0].phoneScore. Numbers outside the field's type fail as well:
    // 18446744073709551615 exceeds qint64, and 3000000000 exceeds the int of stageType. A root
    // that is no object has the empty path.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {R"({"bookName": 5})", "bookName"},
        {R"({"autoId": "12"})", "autoId"},
        {R"({"autoId": true})", "autoId"},
        {R"({"autoId": 1e300})", "autoId"},
        {R"({"autoId": 18446744073709551615})", "autoId"},
        {R"({"stageType": 3000000000})", "stageType"},
        {R"({"ratio": "0.5"})", "ratio"},
        {R"({"finished": 1})", "finished"},
        {R"({"coverUrl": ["c.png"]})", "coverUrl"},
        {R"({"tags": "a"})", "tags"},
        {R"({"tags": ["a", 1]})", "tags[1]"},
        {R"({"words": {}})", "words"},
        {R"({"words": [{}, "cat"]})", "words[1]"},
        {R"({"words": [{"phoneList": [{"phoneScore": "9"}]}]})", "words[0].phoneList[0].phoneScore"},
        {R"({"study": 3})", "study"},
        {R"({"study": {"days": "3"}})", "study.days"},
        {R"([])", ""},
    };
    for (const auto &[text, path] : cases) {
        try {
            BookBean::fromJson(Json::parse(text));
            // Reached only when the read did not throw; without it an accepted bad value would
            // pass unnoticed.
            ADD_FAILURE() << text << " was read";
        } catch (const JsonTypeError &error) {
            EXPECT_EQ(error.path(), path) << text;
        }
    }
}

// Nothing here throws. Text counts as an integer only if all of it is one, spaces around it aside:
// " 7 " gives 7, but "12.5" gives nothing, although the number 3.9 is cut to 3. Booleans accept 0
// and 1 or true and false in any case, so 2 and "yes" leave the field absent. An expected {}
// stands for a bean with all defaults, where count is -1. In the list ids, elements that do not
// fit drop out one by one: 1, "2", "x", 3.7 and null leave 1, 2 and 3.
TEST(Bean, LenientFieldsCoerceWhatFitsAndKeepTheDefaultOtherwise)
{
    const std::vector<std::pair<const char *, LooseBean>> cases = {
        {R"({"bookType": "12"})", {.bookType = 12}},
        {R"({"bookType": " 7 "})", {.bookType = 7}},
        {R"({"bookType": 3.9})", {.bookType = 3}},
        {R"({"bookType": "12.5"})", {}},
        {R"({"bookType": "abc"})", {}},
        {R"({"bookType": true})", {}},
        {R"({"bookType": [1]})", {}},
        {R"({"bookType": 1e300})", {}},
        {R"({"count": "42"})", {.count = 42}},
        {R"({"count": "x"})", {.count = -1}},
        {R"({"price": "3.5"})", {.price = 3.5}},
        {R"({"price": 2})", {.price = 2.0}},
        {R"({"price": "abc"})", {}},
        {R"({"label": 12})", {.label = "12"}},
        {R"({"label": 3.5})", {.label = "3.5"}},
        {R"({"label": "x"})", {.label = "x"}},
        {R"({"label": {}})", {}},
        {R"({"open": 1})", {.open = true}},
        {R"({"open": 0})", {.open = false}},
        {R"({"open": "1"})", {.open = true}},
        {R"({"open": "0"})", {.open = false}},
        {R"({"open": "true"})", {.open = true}},
        {R"({"open": "FALSE"})", {.open = false}},
        {R"({"open": 2})", {}},
        {R"({"open": "yes"})", {}},
        {R"({"ids": [1, "2", "x", 3.7, null]})", {.ids = {1, 2, 3}}},
        {R"({"ids": "1"})", {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(LooseBean::fromJson(Json::parse(text)), expected) << text;

    // A coerced value is written in the field's own type.
    EXPECT_EQ(LooseBean::fromJson(Json::parse(R"({"label": 12, "bookType": "5"})")).toJson().dump(),
              R"({"bookType":5,"count":-1,"price":null,"label":"12","open":null,"ids":[]})");
}

TEST(Bean, EqualityComparesEveryMemberDeeply)
{
    const auto json = Json::parse(R"({"words": "cat", "phoneList": [{"phone": "k", "phoneScore": 80}]})");
    const WordBean word = WordBean::fromJson(json);
    EXPECT_EQ(word, WordBean::fromJson(json));

    WordBean otherPhone = word;
    // The change sits two levels down, inside an optional list, so a comparison that stopped at
    // the outer members would miss it.
    otherPhone.phoneList->at(0).phoneScore = 81;
    EXPECT_NE(word, otherPhone);

    WordBean timed = word;
    // beginTime is declared outside the field list, yet it takes part in equality. It never
    // reaches the JSON, so two unequal beans can write the same text.
    timed.beginTime = 100;
    EXPECT_NE(word, timed);
    EXPECT_EQ(timed.toJson(), word.toJson());
}

TEST(Bean, VariantMapViewCarriesTheWrittenValues)
{
    const BookBean book = BookBean::fromJson(Json::parse(
        R"({"autoId": 7, "words": [{"words": "cat"}], "study": {"days": 3}, "ratio": 0.5})"));

    // The map follows the written form: renamed keys, defaults filled in, nested beans as maps and
    // lists as variant lists. An absent pathRouter skips its key here too.
    const QVariantMap map = book.toVariantMap();

    EXPECT_EQ(map.value("autoId").toLongLong(), 7);
    EXPECT_EQ(map.value("ratio").toDouble(), 0.5);
    EXPECT_EQ(map.value("coverUrl").toString(), QStringLiteral("none.png"));
    EXPECT_EQ(map.value("words").toList().at(0).toMap().value("words").toString(), QStringLiteral("cat"));
    EXPECT_EQ(map.value("study").toMap().value("days").toLongLong(), 3);
    EXPECT_FALSE(map.contains("pathRouter"));
}

TEST(Bean, ValueReadersServeBareValues)
{
    using movra::platform::fromJsonValue;
    using movra::platform::toJsonValue;

    // The readers and writers behind the fields also work on a list or a scalar without an
    // enclosing bean, under the same strict rules: 3.9 is cut to 3, while a number is no QString
    // and no WordBean.
    const auto words = fromJsonValue<std::vector<WordBean>>(Json::parse(R"([{"words": "a"}, {"words": "b"}])"));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].words, QStringLiteral("b"));
    EXPECT_EQ(toJsonValue(words).dump(),
              R"([{"words":"a","underLine":null,"phoneList":null},{"words":"b","underLine":null,"phoneList":null}])");

    EXPECT_EQ(fromJsonValue<qint64>(Json(3.9)), 3);
    EXPECT_THROW(fromJsonValue<QString>(Json(5)), JsonTypeError);
    EXPECT_THROW(fromJsonValue<std::vector<WordBean>>(Json::parse("[1]")), JsonTypeError);
}

} // namespace
} // namespace movra::test
