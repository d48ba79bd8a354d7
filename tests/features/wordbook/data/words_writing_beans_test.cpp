// The word-series records: truncated numbers, a wrong kind failing the whole
// read with its path, every key written in table order (absent as null,
// nested records by their own writers), equality with lists, and the two
// request bodies.

#include "features/wordbook/data/models/words_writing_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using platform::JsonTypeError;

// Collects the keys in the object's own iteration order, so comparing the result with a vector
// checks the order of writing as well as the set of keys. It relies on Json keeping insertion
// order, which the request bodies further down show: listType is dumped before courseId.
std::vector<std::string> seriesKeysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(WordsWritingBeansTest, NumbersKeepTheirIntegerPart)
{
    // The inputs tell truncation from its neighbours: 7.9 becomes 7 where rounding would give 8,
    // and -1.5 becomes -1 where rounding down would give -2.
    const auto article = WordWritingArticleBean::fromJson(Json::parse(
        R"({"articleStatus": 1.0, "writingId": 7.9,
            "article": {"topic": [{"trueIndex": 2.9}], "wordIds": [3.5, -1.5]}})"));
    EXPECT_EQ(article.articleStatus, 1);
    EXPECT_EQ(article.writingId, 7);
    // article and topic are dereferenced without a check because the input above supplies both;
    // dropping either from the text would make this line invalid rather than merely failing.
    EXPECT_EQ(article.article->topic->at(0).trueIndex, 2);
    EXPECT_EQ(article.article->wordIds, (std::vector<qint64>{3, -1}));
}

TEST(WordsWritingBeansTest, AWrongKindFailsTheWholeReadNamingItsPath)
{
    // Each read is stored as a function and not run while the table is built. The exception must
    // arise inside the try block of the loop, otherwise the first row would end the test.
    const struct
    {
        const char *name;
        std::function<void()> read;
        // The expected path is relative to the record whose fromJson is called: keys joined by
        // dots, list positions counted from zero in brackets. In the option row, answer[0] is an
        // empty object and reads fine, so the error has to name answer[1].
        const char *path;
    } cases[] = {
        {"text status", [] { WordWritingArticleBean::fromJson(Json::parse(R"({"articleStatus": "1"})")); },
         "articleStatus"},
        {"number in a text list", [] { WordWritingArticleBean::fromJson(Json::parse(R"({"showNameList": [1]})")); },
         "showNameList[0]"},
        {"object for a list", [] { ArticleBean::fromJson(Json::parse(R"({"section": {}})")); }, "section"},
        {"run of a sentence",
         [] { ArticleBean::fromJson(Json::parse(R"({"section": [{"newEnList": [{"change": "1"}]}]})")); },
         "section[0].newEnList[0].change"},
        {"option not an object",
         [] { ArticleBean::fromJson(Json::parse(R"({"topic": [{"answer": [{}, "B"]}]})")); }, "topic[0].answer[1]"},
        {"text theme", [] { WordsWritingConfigBean::fromJson(Json::parse(R"({"themeConfigList": [{"theme": "2"}]})")); },
         "themeConfigList[0].theme"},
        {"title a text", [] { WordsWritingListBean::fromJson(Json::parse(R"({"title": "Spring"})")); }, "title"},
        {"number meaning", [] { WordWritingBean::fromJson(Json::parse(R"({"wordTranslateList": ["苹果", 2]})")); },
         "wordTranslateList[1]"},
    };
    for (const auto &c : cases) {
        // Puts the row's name into any failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Reached when a read accepts the wrong kind. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "read without error";
        } catch (const JsonTypeError &error) {
            // Another exception type would not be caught here; it would leave the loop and fail
            // the test at that row.
            EXPECT_EQ(error.path(), c.path);
        }
    }
}

TEST(WordsWritingBeansTest, AnEmptyObjectIsWrittenBackAsNullsInTableOrder)
{
    // Here the reading and writing do happen while the table is built, so an exception from one
    // record ends the test before the first row is compared.
    const struct
    {
        const char *name;
        Json written;
        std::vector<std::string> keys;
    } cases[] = {
        {"article reply", WordWritingArticleBean::fromJson(Json::object()).toJson(),
         {"article", "articleStatus", "courseTestArticle", "listType", "showNameList", "topImage", "writingId"}},
        {"article", ArticleBean::fromJson(Json::object()).toJson(),
         {"highFreqCount", "image", "lowFreqCount", "midFreqCount", "section", "title", "topic", "wordIds", "words",
          "wordsNum"}},
        {"sentence", SectionBean::fromJson(Json::object()).toJson(),
         {"cn", "cnList", "en", "enList", "enVoice", "enWordsList", "newEnList"}},
        {"run", SectionSplitBean::fromJson(Json::object()).toJson(), {"change", "changeColor", "text"}},
        {"question", TopicBean::fromJson(Json::object()).toJson(), {"answer", "questionCn", "questionEn", "trueIndex"}},
        {"option", AnswerBean::fromJson(Json::object()).toJson(), {"analysis", "cn", "en"}},
        {"word", WordDtoBean::fromJson(Json::object()).toJson(), {"cn", "en", "frequency"}},
        {"title", TitleBean::fromJson(Json::object()).toJson(), {"cn", "en"}},
        {"config", WordsWritingConfigBean::fromJson(Json::object()).toJson(),
         {"maxArticleNum", "maxCheckNum", "maxListNum", "minArticleNum", "themeConfigList", "topImageUrl",
          "topImageUrlPhone", "wordsRatio"}},
        {"theme", ThemeConfigBean::fromJson(Json::object()).toJson(), {"theme", "themeName"}},
        {"list entry", WordsWritingListBean::fromJson(Json::object()).toJson(),
         {"articleImage", "articleStatus", "autoId", "courseTestArticle", "createTime", "createTimeStr", "theme",
          "themeDesc", "title"}},
        {"source word", WordWritingBean::fromJson(Json::object()).toJson(),
         {"wordBasicId", "wordName", "wordTranslateList"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This check has to accompany the null check below: an object written with no keys at all
        // would pass the loop over its values without a single assertion.
        EXPECT_EQ(seriesKeysOf(c.written), c.keys);
        // Nested records and lists count too: an absent title or section comes back as null, not
        // as an empty object or an empty list.
        for (const auto &value : c.written)
            EXPECT_TRUE(value.is_null());
    }
}

TEST(WordsWritingBeansTest, NestedRecordsAreWrittenByTheirOwnWritersAndReadBackEqual)
{
    // The reply leaves out many keys on purpose, such as writingId and the title's cn, so what is
    // written differs from what was read.
    const Json reply = Json::parse(
        R"({"articleStatus": 1, "showNameList": ["apple", "pear"],
            "article": {"title": {"en": "Spring"},
                        "section": [{"en": "I like apples.", "newEnList": [{"text": "apples", "change": 1,
                                                                            "changeColor": "#FF6A00"}]}],
                        "topic": [{"questionEn": "Q?", "trueIndex": 1, "answer": [{"en": "A"}, {"en": "B"}]}]}})");
    const auto article = WordWritingArticleBean::fromJson(reply);
    const Json written = article.toJson();
    // The title came in with en alone. Finding cn as well shows that the title's own writer
    // produced it and that the source object was not passed through.
    EXPECT_EQ(seriesKeysOf(written["article"]["title"]), (std::vector<std::string>{"cn", "en"}));
    EXPECT_EQ(seriesKeysOf(written["article"]["section"][0]["newEnList"][0]),
              (std::vector<std::string>{"change", "changeColor", "text"}));
    // The written form holds explicit nulls where the reply had no key, so this equality also
    // shows that null and absent read as the same value.
    EXPECT_EQ(WordWritingArticleBean::fromJson(written), article);
    EXPECT_EQ(WordWritingArticleBean::fromJson(reply), article);

    // Works on a copy, so reply stays usable for the next variation. The change sits in the second
    // option of a question, which equality reaches only by comparing the topic list and the answer
    // list inside it.
    Json other = reply;
    other["article"]["topic"][0]["answer"][1]["en"] = "C";
    EXPECT_NE(WordWritingArticleBean::fromJson(other), article);
    // Starts again from the unchanged reply, so that the shorter name list is the single
    // difference and the earlier change cannot cause the inequality.
    other = reply;
    other["showNameList"] = Json::array({"apple"});
    EXPECT_NE(WordWritingArticleBean::fromJson(other), article);
}

TEST(WordsWritingBeansTest, RequestBodiesWriteTheirKeysInOrderWithAnAbsentCourseAsNull)
{
    // The parentheses around the braced values keep the macro from splitting its arguments at the
    // commas between fields, as in the next two checks. The comparison is on the dumped text, so
    // key order and spacing count.
    EXPECT_EQ((WordsWritingInfoParams{.listType = 3}).toJson().dump(), R"({"listType":3,"courseId":null})");
    EXPECT_EQ((WordsWritingInfoParams{.listType = 2, .courseId = 7}).toJson().dump(), R"({"listType":2,"courseId":7})");
    // The word ids must keep the order given, 12 before 5, and courseId comes after them as the
    // last key.
    EXPECT_EQ((CreateWordsWritingParams{.listType = 9, .theme = 2, .wordLimit = 80, .wordsId = {12, 5}})
                  .toJson()
                  .dump(),
              R"({"listType":9,"theme":2,"wordLimit":80,"wordsId":[12,5],"courseId":null})");
}

} // namespace
} // namespace movra::features::wordbook
