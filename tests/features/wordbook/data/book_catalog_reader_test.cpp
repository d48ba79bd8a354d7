// The catalogue read straight from its text gives what parsing the text and
// reading each stage bean by bean gives: the same stages, or the same error.

#include "features/wordbook/data/stores/book_catalog_codec.h"
#include "features/wordbook/data/stores/book_catalog_reader.h"

#include "platform/json/json_parse.h"
#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace movra::features::wordbook {
namespace {

using ReadOutcome = std::variant<BookCatalog, std::string>;

// Runs a reader and turns the outcome into one comparable value: the catalogue itself, or a text
// for the error. A type error keeps its message, so both readers have to word it alike, while a
// parse error becomes one fixed text, so its wording and position are not compared. Another kind
// of exception passes through and fails the test.
template<class Read>
ReadOutcome catalogReaderOutcome(Read read)
{
    try {
        return read();
    } catch (const platform::JsonTypeError &error) {
        return std::string("type: ") + error.what();
    } catch (const nlohmann::json::parse_error &) {
        return std::string("parse error");
    }
}

// parseJson finishes before fromJson sees a value, so on this path a syntax error anywhere in the
// text comes ahead of a type error. The result is the expected side of the comparison.
ReadOutcome readThroughDom(const std::string &text)
{
    return catalogReaderOutcome([&] { return BookCatalogCodec::instance().fromJson(platform::parseJson(text)); });
}

ReadOutcome readStraight(const std::string &text)
{
    return catalogReaderOutcome([&] { return BookCatalogReader::read(text); });
}

struct CatalogReaderCase
{
    const char *what;
    std::string text;
};

// One book, placed three times in the second case below. Two of its values need converting:
// wordsNum has a fraction, 40.9, and bookType is the text "2", so both readers must treat these
// alike.
const std::string kCatalogReaderBook =
    R"({"autoId":7,"bookName":"三年级上册","bookCover":"https://x/c.png","stageId":1,"typeId":11,)"
    R"("stageType":1,"wordsNum":40.9,"bookType":"2"})";

class BookCatalogReaderTest : public ::testing::TestWithParam<CatalogReaderCase>
{
};

TEST_P(BookCatalogReaderTest, GivesWhatTheBeanReaderGivesFromTheParsedText)
{
    const CatalogReaderCase &c = GetParam();
    const ReadOutcome expected = readThroughDom(c.text);
    const ReadOutcome got = readStraight(c.text);
    // The outcome from the parsed text picks the branch. The kind of the straight outcome is
    // asserted before it is opened, as std::get on the wrong alternative would throw instead of
    // naming the case.
    if (const auto *error = std::get_if<std::string>(&expected)) {
        ASSERT_TRUE(std::holds_alternative<std::string>(got)) << c.what << ": read without error";
        EXPECT_EQ(std::get<std::string>(got), *error) << c.what;
    } else {
        // The message may open got as a text because it is built only when the assertion fails,
        // and then the text is the one alternative left.
        ASSERT_TRUE(std::holds_alternative<BookCatalog>(got)) << c.what << ": " << std::get<std::string>(got);
        EXPECT_TRUE(std::get<BookCatalog>(got) == std::get<BookCatalog>(expected)) << c.what;
    }
}

// The table holds inputs and no expected results, so a change made alike to both readers still
// passes. In the repeated-key case id is 1 and then 2, and bookTypeList comes twice, so a reader
// that fills lists as it goes must drop the first edition when the second list arrives.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookCatalogReaderTest,
    ::testing::Values(
        CatalogReaderCase{"an empty catalogue", "[]"},
        CatalogReaderCase{"stages with editions, books and own books",
                          R"([{"bookTypeList":[{"autoId":11,"bookList":[)" + kCatalogReaderBook + "," +
                              kCatalogReaderBook +
                              R"(],"typeName":"新起点"}],"id":1,"name":"三年级","sefBookList":[],"showStatus":1,)"
                              R"("stageType":1,"type":0},{"id":9,"name":"我的","stageType":2,"sefBookList":[)" +
                              kCatalogReaderBook + "]}]"},
        CatalogReaderCase{"keys out of order, unknown keys with nested values, nulls",
                          R"([{"name":"四年级","extra":{"a":[1,{"b":null}],"bookTypeList":5},"id":null,)"
                          R"("bookTypeList":[{"typeName":null,"more":[[]],"autoId":3}],"sefBookList":null}])"},
        CatalogReaderCase{"a repeated key takes its last value, also null",
                          R"([{"id":1,"name":"a","id":2,"name":null,"bookTypeList":[{"autoId":1}],)"
                          R"("bookTypeList":[{"autoId":2,"bookList":[]}]}])"},
        CatalogReaderCase{"a lenient field: a number text, an unreadable text, an object, a list",
                          R"([{"sefBookList":[{"bookType":" 12 "},{"bookType":"x"},{"bookType":{"a":1}},)"
                          R"({"bookType":[1]},{"bookType":3.7}]}])"},
        CatalogReaderCase{"a text where a number belongs", R"([{"bookTypeList":[{"bookList":[{"wordsNum":"40"}]}]}])"},
        CatalogReaderCase{"a number where a text belongs", R"([{"name":3}])"},
        CatalogReaderCase{"an object where a list belongs", R"([{"id":1},{"sefBookList":{"autoId":1}}])"},
        CatalogReaderCase{"a list where a bean belongs", R"([{"bookTypeList":[[]]}])"},
        CatalogReaderCase{"null as a list element", R"([{"bookTypeList":[{"autoId":1},null]}])"},
        CatalogReaderCase{"a number out of range", R"([{"id":1e300}])"},
        CatalogReaderCase{"a stage that is not an object", R"([{"id":1},"stage"])"},
        CatalogReaderCase{"an object instead of the list", R"({"bookStageResultList":[]})"},
        CatalogReaderCase{"a number instead of the list", "12"},
        CatalogReaderCase{"text cut short", R"([{"id":1,"name":"三年)"},
        CatalogReaderCase{"text after the list", "[] []"}));

} // namespace
} // namespace movra::features::wordbook
