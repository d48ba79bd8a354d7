// The extracurricular books' and the course center's requests over the
// scripted client: the one request of each (ids as texts or numbers), the
// preview list's strict reading and the beans that read no defaults.

#include "features/sentence/data/repositories/outside_reading_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::sentence {
namespace {

using platform::Json;
using test::await;

// Runs the repository against scripted answers and checks the outgoing request on one side and the
// strict reading of the answer on the other. A table covers the requests, and the remaining tests
// feed good and broken answers to the same repository calls. Two kinds of failure are kept apart:
// JsonTypeError for data of the wrong kind, and ResponseError for a success code that comes
// without data. To allow the second, a discarded Json passed in here leaves the "data" key out
// altogether, which is not the same as sending null.
Json outsideEnvelopeWith(Json data)
{
    Json envelope{{"code", 200}, {"msg", "ok"}};
    if (!data.is_discarded())
        envelope["data"] = std::move(data);
    return envelope;
}

TEST(OutsideReadingRepositoryTest, EveryOperationSendsItsRequest)
{
    using R = OutsideReadingRepository;
    struct Case
    {
        const char *name;
        // Whatever the operation returns is dropped, because this table checks just the request.
        std::function<void(R &)> call;
        const char *method;
        const char *url;
        // Null for the GET cases, which send no body.
        const char *body;
    };
    // The kind of an id must reach the wire unchanged: the text "12" keeps its quotes in the body,
    // while the number 12 is written bare.
    const std::vector<Case> cases = {
        {"categories", [](R &r) { r.indexModalList(); }, "GET", "index/newModalList", nullptr},
        {"chapters", [](R &r) { r.bookDetailCatalogueList(7); }, "GET",
         "read-book-info/bookDetailCatalogueList?bookId=7", nullptr},
        {"chapter detail, numbers", [](R &r) { r.catalogueDetailData({.bookId = 7, .catalogueId = 12}); }, "POST",
         "read-book-info/catalogueDetailData", R"({"bookId":7,"catalogueId":12})"},
        {"blanks, the id as text", [](R &r) { r.readBookCatalogueSentencesDigWords(QStringLiteral("12")); }, "POST",
         "read-book-info/readBookCatalogueSentencesDigWords", R"({"catalogueId":"12","type":1})"},
        {"word page, the id as text", [](R &r) { r.loadReadBookWordList(QStringLiteral("12"), 305); }, "POST",
         "read-book-word/loadReadBookWordList", R"({"catalogueId":"12","startWordsId":305})"},
        {"preview, a number", [](R &r) { r.getBookPdfPreviewImgList(12); }, "POST",
         "exportWordPdf/getBookPdfPreviewImgList", R"({"catalogueId":12})"},
        {"export, a number", [](R &r) { r.exportReadBookCataloguePdfDataList(12); }, "POST",
         "pdfWordData/exportReadBookCataloguePdfDataList", R"({"catalogueId":12})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case, so that requests of earlier cases do not count toward the
        // one expected. It is declared before the repository that uses its client and so outlives
        // it.
        test::ScriptedClient api;
        api.api->replies = {wordbook::test_support::acceptedByAll()};
        R repository(api.client);
        c.call(repository);
        wordbook::test_support::expectOneRequest(api, c.method, c.url, c.body);
    }
}

TEST(OutsideReadingRepositoryTest, ThePreviewListTakesOnlyAListOfTexts)
{
    test::ScriptedClient api;
    OutsideReadingRepository repository(api.client);
    api.api->replies = {outsideEnvelopeWith(Json::array({"a.png", "b.png"}))};
    EXPECT_EQ(await(repository.getBookPdfPreviewImgList(3)).data,
              QStringList({QStringLiteral("a.png"), QStringLiteral("b.png")}));

    // None of these is repaired: the text that looks like a list is not parsed, and a single
    // number among the texts fails the whole list instead of being skipped or turned into text.
    const std::vector<std::pair<const char *, Json>> broken = {
        {"an object", Json{{"list", Json::array()}}},
        {"a text holding a list", "[\"a.png\"]"},
        {"a number among the texts", Json::array({"a.png", 2})},
    };
    for (const auto &[name, data] : broken) {
        SCOPED_TRACE(name);
        api.api->replies = {outsideEnvelopeWith(data)};
        EXPECT_THROW(await(repository.getBookPdfPreviewImgList(3)), platform::JsonTypeError);
    }
    // Code 200 alone is not success. Without a data key the call fails as a response error, before
    // there is a value whose kind could be wrong.
    api.api->replies = {outsideEnvelopeWith(Json(Json::value_t::discarded))};
    EXPECT_THROW(await(repository.getBookPdfPreviewImgList(3)), core::ResponseError) << "code 200 without data";
}

TEST(OutsideReadingRepositoryTest, BeansReadNoDefaultsAndFailOnTheWrongKind)
{
    test::ScriptedClient api;
    OutsideReadingRepository repository(api.client);

    // 12.9 is cut to 12, while the fields left out stay unset instead of becoming an empty list or
    // 0.
    api.api->replies = {outsideEnvelopeWith(Json{{"catalogueId", 12.9}, {"catalogueName", "One"}, {"mediaType", 2}})};
    const BookCatalogueBean chapter = await(repository.catalogueDetailData({.bookId = 1, .catalogueId = 12})).data;
    EXPECT_EQ(chapter.catalogueId, 12);
    EXPECT_FALSE(chapter.sentenceDtoList.has_value()) << "absent, not empty";
    EXPECT_FALSE(chapter.grammarStatus.has_value());
    // An unset field is written as null, and the round trip below shows that null reads back as
    // unset.
    EXPECT_TRUE(chapter.toJson().at("sentenceDtoList").is_null());
    EXPECT_EQ(BookCatalogueBean::fromJson(chapter.toJson()), chapter);

    // Course ids are texts in this answer, unlike the numeric catalogue ids above.
    const Json category{{"index", 1},
                        {"name", "Hot"},
                        {"courseItems", Json::array({Json{{"courseId", "8"}, {"redirectType", "2"}}})}};
    api.api->replies = {outsideEnvelopeWith(Json{{"list", Json::array({category})}})};
    // The answer wraps the categories in an object under "list"; the caller receives the bare
    // list.
    const auto categories = await(repository.indexModalList()).data;
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories.front().courseItems->front().courseId, QStringLiteral("8"));

    // The same category with one change, courseId 8 as a number, so a failure can come from
    // nothing else. The number is not turned into the text "8".
    Json numeric = category;
    numeric["courseItems"][0]["courseId"] = 8;
    api.api->replies = {outsideEnvelopeWith(Json{{"list", Json::array({numeric})}})};
    EXPECT_THROW(await(repository.indexModalList()), platform::JsonTypeError);

    // The opposite direction fails as well: a text where a number belongs is not parsed, even
    // though "12" would be a valid number.
    api.api->replies = {outsideEnvelopeWith(Json{{"catalogueId", "12"}})};
    EXPECT_THROW(await(repository.catalogueDetailData({.bookId = 1, .catalogueId = 12})), platform::JsonTypeError);

    api.api->replies = {outsideEnvelopeWith(Json{{"haveNextPage", 1},
                                          {"readBookWordBeans", Json::array({Json{{"wordName", "apple"},
                                                                                  {"wordsBasicId", 41},
                                                                                  {"wordTranslateList",
                                                                                   Json::array({"苹果"})}}})},
                                          {"wordsNum", 11}})};
    // The page carries its words together with paging details. wordsNum is 11 although one word
    // was sent, so it is read from the answer and not counted from the list.
    const ReadBookWordBean page = await(repository.loadReadBookWordList(QStringLiteral("12"), 0)).data;
    ASSERT_EQ(page.readBookWordBeans->size(), 1u);
    EXPECT_EQ(page.readBookWordBeans->front().wordsBasicId, 41);
    EXPECT_EQ(page.wordsNum, 11);
}

} // namespace
} // namespace movra::features::sentence
