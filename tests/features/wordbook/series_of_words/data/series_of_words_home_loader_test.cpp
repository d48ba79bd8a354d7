// The article home's word list by source: the request each source sends,
// its checks in table order before anything is sent, the custom book's
// empty list, and the favourite and wrong words asked without a type; the
// word selection of a further article asks the same, with the type.

#include "features/wordbook/series_of_words/data/series_of_words_home_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "router/route_query_utils.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using router::SeriesListParams;
using router::SeriesWordsListType;

// Builds parameters that are complete and valid for every source, then lets `fill` change them. A
// case therefore names only what differs, and a failure can be traced to that one change. Zero is
// a valid value for wordsType and frequencyType, but not for the ids.
SeriesListParams source(SeriesWordsListType type, std::function<void(SeriesListParams &)> fill = {})
{
    SeriesListParams params;
    params.listType = type;
    params.bookId = 101;
    params.courseId = 7;
    params.unitId = 8;
    params.bookType = 1;
    params.studyDay = 3;
    params.wordsType = 0;
    params.frequencyNumType = 2;
    params.frequencyType = 0;
    // An empty std::function tests as false; calling it would throw std::bad_function_call.
    if (fill)
        fill(params);
    return params;
}

TEST(SeriesOfWordsHomeLoaderTest, EachSourceSendsItsRequest)
{
    // A null body marks a GET request, for which no body is compared. The others are compared as
    // text, so an extra field fails the case: the unit source has unitId 8 and studyDay 3 set, and
    // neither may appear in its body.
    const struct
    {
        const char *name;
        SeriesListParams params;
        const char *method;
        const char *url;
        const char *body;
    } cases[] = {
        {"unit, wordsType 0 sent", source(SeriesWordsListType::unit), "POST", "bookV2/getBookUnitWordWritingList",
         R"({"bookId":101,"courseId":7,"wordsType":0})"},
        {"collect without type", source(SeriesWordsListType::collect, [](auto &p) { p.wordsType = 2; }), "GET",
         "userCollectWordV2/getUserCollectWordWritingList", nullptr},
        {"custom book unit", source(SeriesWordsListType::selfBook), "POST",
         "userSelfBookV2/userSelfBookWordWritingList", R"({"bookId":101,"unitId":8})"},
        {"review", source(SeriesWordsListType::review), "POST", "userDailyLearn/userReviewWordWritingList",
         R"({"bookId":101,"studyDay":3})"},
        {"plan", source(SeriesWordsListType::plan), "POST", "userBookPlan/userBookPlanWordWritingList",
         R"({"bookId":101,"bookType":1})"},
        {"plan review", source(SeriesWordsListType::planReview), "POST",
         "userBookPlanReview/userPlanReviewWordWritingList", R"({"bookId":101,"bookType":1,"studyDay":3})"},
        {"wrong without type", source(SeriesWordsListType::wrong, [](auto &p) { p.wordsType = 1; }), "GET",
         "userWrongWord/userWrongWordWritingList", nullptr},
        {"exam, zero types pass", source(SeriesWordsListType::exam), "POST", "wordExam/bookWordExamWordWritingList",
         R"({"bookId":101,"frequencyNumType":2,"frequencyType":0,"wordsType":0})"},
        {"study record", source(SeriesWordsListType::bookStudy), "POST", "bookStudy/userBookStudyWordWritingList",
         R"({"bookId":101,"wordsType":0})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case keeps the request count at one and the scripted reply unused
        // until this loader asks.
        test::ScriptedClient api;
        // The second word has no wordBasicId, to show below that a missing id stays empty and does
        // not turn into 0.
        api.api->replies = {Json{{"code", 200},
                                 {"data", Json::array({{{"wordBasicId", 12}, {"wordName", "apple"}},
                                                       {{"wordName", "pear"}}})}}};
        SeriesOfWordsHomeLoader loader(std::make_shared<WordBookRepository>(api.client));
        const auto words = test::await(loader.loadWordList(c.params));
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words[0].wordBasicId, 12);
        EXPECT_EQ(words[1].wordBasicId, std::nullopt);
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().method, c.method);
        // The whole address is compared, query included. For the favourites, which carry wordsType
        // 2 here, this proves that the type is not sent.
        EXPECT_EQ(api.last().url().toString().toStdString(), std::string("https://api.example/") + c.url);
        if (c.body) {
            // Asserted first because the next line dereferences the pointer.
            ASSERT_NE(api.last().jsonBody(), nullptr);
            EXPECT_EQ(api.last().jsonBody()->dump(), c.body);
        }
    }
}

TEST(SeriesOfWordsHomeLoaderTest, MissingValuesFailInTableOrderBeforeAnyRequest)
{
    // Two messages are told apart. A value that is absent reads "缺少必传请求参数"; an id, day or book
    // type that is present but 0 or negative reads "缺少或无效的必传请求参数". For wordsType only absence is
    // an error, since 0 is a real type.
    const struct
    {
        const char *name;
        SeriesListParams params;
        const char *message;
    } cases[] = {
        {"unit, book 0", source(SeriesWordsListType::unit, [](auto &p) { p.bookId = 0; }), "缺少或无效的必传请求参数：bookId"},
        {"unit, no book", source(SeriesWordsListType::unit, [](auto &p) { p.bookId.reset(); }), "缺少必传请求参数：bookId"},
        {"unit, course -1", source(SeriesWordsListType::unit, [](auto &p) { p.courseId = -1; }),
         "缺少或无效的必传请求参数：courseId"},
        {"unit, no type", source(SeriesWordsListType::unit, [](auto &p) { p.wordsType.reset(); }),
         "缺少必传请求参数：wordsType"},
        {"custom unit, no unit", source(SeriesWordsListType::selfBook, [](auto &p) { p.unitId.reset(); }),
         "缺少必传请求参数：unitId"},
        {"review, day 0", source(SeriesWordsListType::review, [](auto &p) { p.studyDay = 0; }),
         "缺少或无效的必传请求参数：studyDay"},
        {"plan, type 0", source(SeriesWordsListType::plan, [](auto &p) { p.bookType = 0; }),
         "缺少或无效的必传请求参数：bookType"},
        {"plan review: type before day",
         source(SeriesWordsListType::planReview,
                [](auto &p) {
                    // Both values are missing, and the error must name bookType, the one checked
                    // first. The exam cases below use the same method to fix their order: bookId,
                    // frequencyNumType, frequencyType, wordsType.
                    p.bookType.reset();
                    p.studyDay.reset();
                }),
         "缺少必传请求参数：bookType"},
        {"exam: book before the types",
         source(SeriesWordsListType::exam,
                [](auto &p) {
                    // A present but invalid book still comes before a missing type, so the order
                    // of checks decides and not the kind of error.
                    p.bookId = 0;
                    p.wordsType.reset();
                }),
         "缺少或无效的必传请求参数：bookId"},
        {"exam: number type before type",
         source(SeriesWordsListType::exam,
                [](auto &p) {
                    p.frequencyNumType.reset();
                    p.frequencyType.reset();
                }),
         "缺少必传请求参数：frequencyNumType"},
        {"exam: type before words type",
         source(SeriesWordsListType::exam,
                [](auto &p) {
                    // With the number type in place, the check moves on to frequencyType and stops
                    // there, before it reaches the missing wordsType.
                    p.frequencyType.reset();
                    p.wordsType.reset();
                }),
         "缺少必传请求参数：frequencyType"},
        {"study record, no type", source(SeriesWordsListType::bookStudy, [](auto &p) { p.wordsType.reset(); }),
         "缺少必传请求参数：wordsType"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        SeriesOfWordsHomeLoader loader(std::make_shared<WordBookRepository>(api.client));
        try {
            // The error is raised inside the coroutine and comes out of await here. If nothing is
            // thrown, the next line records the failure, as the catch block alone would let the
            // case pass.
            test::await(loader.loadWordList(c.params));
            ADD_FAILURE() << "no error";
        } catch (const router::RequestParameterError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        // The check has to come before the network call: an error raised after sending would show
        // the right message and still fail here.
        EXPECT_TRUE(api.api->requests.empty());
    }
}

TEST(SeriesOfWordsHomeLoaderTest, ACustomBookHasAnEmptyListUnsent)
{
    // Only the list type is set. The empty result therefore also shows that this source needs no
    // bookId and raises no error for the missing one.
    test::ScriptedClient api;
    SeriesOfWordsHomeLoader loader(std::make_shared<WordBookRepository>(api.client));
    SeriesListParams params;
    params.listType = SeriesWordsListType::customBook;
    EXPECT_TRUE(test::await(loader.loadWordList(params)).empty());
    EXPECT_TRUE(api.api->requests.empty());
}

TEST(SeriesOfWordsHomeLoaderTest, TheSelectionSendsItsWordsTypeForTheSavedWords)
{
    // Type 0 must appear in the query as "wordsType=0", while an empty optional leaves the query
    // out. Testing the value for truth instead of presence would lose the 0.
    const struct
    {
        const char *name;
        SeriesWordsListType type;
        std::optional<qint64> wordsType;
        const char *url;
    } cases[] = {
        {"favourites of type 2", SeriesWordsListType::collect, 2,
         "userCollectWordV2/getUserCollectWordWritingList?wordsType=2"},
        {"favourites without a type", SeriesWordsListType::collect, std::nullopt,
         "userCollectWordV2/getUserCollectWordWritingList"},
        {"wrong words of type 0", SeriesWordsListType::wrong, 0, "userWrongWord/userWrongWordWritingList?wordsType=0"},
        {"a unit as the home asks it", SeriesWordsListType::unit, 1, "bookV2/getBookUnitWordWritingList"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        SeriesOfWordsHomeLoader loader(std::make_shared<WordBookRepository>(api.client));
        router::SeriesWordSelectionParams params;
        params.listType = c.type;
        params.bookId = 101;
        params.courseId = 7;
        params.wordsType = c.wordsType;
        // The returned words are dropped, because this test is about the address alone; how a
        // reply is read is covered by the first test.
        test::await(loader.loadSelectionWordList(params));
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().url().toString().toStdString(), std::string("https://api.example/") + c.url);
    }
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
