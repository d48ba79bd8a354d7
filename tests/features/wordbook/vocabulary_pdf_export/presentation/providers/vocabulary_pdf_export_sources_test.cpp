// The data loader and the generator over the scripted client, one row per
// word source the route accepts: which preview and which create request it
// sends with which body, which values it needs (nothing is sent without
// them), and the sources it refuses.

#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_data_loader.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_generator.h"

#include "router/route_query_utils.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using platform::Json;
using Params = router::VocabularyPdfExportRouteParams;

// The scripted client's base address. sent() cuts this many characters off each URL, so it must
// match the client's base up to the closing slash; otherwise all expected paths would be shifted.
constexpr const char *kBase = "https://api.example/";

// Gives a route for one source, with book 11 and book type 3 already valid, so a case names just
// what it adds or breaks. The modal entry makes type 2 a unit's words, and a case that wants
// picked words must change it.
Params source(qint64 selectType, const std::function<void(Params &)> &set = {})
{
    Params params;
    params.selectType = selectType;
    params.bookId = 11;
    params.bookType = 3;
    params.navType = router::WordbookEntrySource::modal;
    // Calling an empty std::function throws, so the default argument is skipped here.
    if (set)
        set(params);
    return params;
}

// The preview's rows: two words and a blank row.
std::vector<WordPdfData> previewRows()
{
    // The blank row stands between the two words on purpose. The picked-words create must send ids
    // 21 and 22 alone, without a zero or null for the row in the middle.
    return {WordPdfData{.word = QStringLiteral("apple"), .wordsBasicId = 21}, WordPdfData{},
            WordPdfData{.word = QStringLiteral("pear"), .wordsBasicId = 22}};
}

// The request sent, as "POST path body"; "" when nothing went out.
std::string sent(const movra::test::ScriptedClient &api)
{
    // Checked first, because last() needs a request to return.
    if (api.api->requests.empty())
        return {};
    const auto &request = api.last();
    // Joins method, path without the base, and body into one text. A case can then compare a whole
    // request at once, with its key order and nulls as well as its values.
    std::string text = request.method.toStdString() + " " + request.url().toString().toStdString().substr(
                           std::string(kBase).size());
    // A request without a JSON body gives a null pointer and is shown as method and path alone.
    if (const Json *body = request.jsonBody())
        text += " " + body->dump();
    return text;
}

// What one call did: the request it sent and the parameter error it ended with. Both are empty for
// a source that simply has no preview.
struct Outcome
{
    std::string request;
    std::string refusal; // the parameter error's message; "" when none
};

// Runs the loader once for a route and reports the outcome. Each call builds its own client, so
// the recorded requests belong to this case alone. The picked ids 5 and 6 and the phonetic choice
// 1 are passed for every source, but just the picked words' body carries them; the other bodies
// send a null phonetic.
Outcome preview(const Params &params)
{
    movra::test::ScriptedClient api;
    // One scripted reply with an empty list. Rows don't matter here, since the cases look at the
    // request.
    api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", {{"dataList", Json::array()}}}}};
    VocabularyPdfExportDataLoader loader(std::make_shared<VocabularyPdfExportRepository>(api.client));
    try {
        const auto rows = movra::test::await(
            loader.fetch(params.bookId, {5, 6}, params, QStringLiteral("1"), params.bookType));
        // Holds with and without a request: the reply's list is empty, and a source without a
        // preview must give an empty list too.
        EXPECT_TRUE(rows.empty());
    } catch (const router::RequestParameterError &error) {
        // The requests are read after the refusal as well, so a value that was checked too late,
        // after sending, would show up in the outcome.
        return {sent(api), error.message().toStdString()};
    }
    return {sent(api), {}};
}

// The same for the generator. It passes the template en, phonetics 0 and the setting split, all
// different from the preview's normal, all and 1, so a body built from the wrong values cannot
// match by chance.
Outcome create(const Params &params)
{
    movra::test::ScriptedClient api;
    api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", {{"pdfUrl", "https://pdf.example/a.pdf"}}}}};
    VocabularyPdfExportGenerator generator(std::make_shared<VocabularyPdfExportRepository>(api.client));
    try {
        // Template, phonetic and setting are three strings in a row, so swapping them would still
        // compile. Their distinct values make a swap visible in the body: pdfType en, showPhonetic
        // 0, settingType split.
        const QString address = movra::test::await(generator.generate(
            params.bookId, previewRows(), params, QStringLiteral("en"), QStringLiteral("0"), QStringLiteral("split"),
            params.bookType));
        EXPECT_EQ(address, QStringLiteral("https://pdf.example/a.pdf"));
    } catch (const router::RequestParameterError &error) {
        // Parameter errors alone are turned into an outcome. Another exception passes through and
        // fails the test.
        return {sent(api), error.message().toStdString()};
    }
    return {sent(api), {}};
}

// One row per accepted source, and more where a route value changes the request: type 2 by its
// entry, type 7 by its day, type 12 by its kind of article. The preview bodies show normal and all
// although preview() passes neither, so the loader sets these itself.
TEST(VocabularyPdfExportSources, EachSourceSendsItsPreviewAndItsCreate)
{
    const struct
    {
        const char *name;
        Params params;
        const char *preview; // "" when the source has no preview: an empty list at once
        // The settings differ from the preview's, and so may other fields: type 7 sends its day in
        // the create but null in the preview.
        const char *create;
    } cases[] = {
        {"2, a unit", source(2, [](Params &p) { p.courseId = 31; }),
         R"(POST pdfWordData/bookCoursePdfDataList {"courseId":31,"settingType":"normal","pdfType":"all","showPhonetic":null})",
         R"(POST exportWordPdf/createBookCoursePdfUrl {"courseId":31,"settingType":"split","pdfType":"en","showPhonetic":0})"},
        {"2, picked words",
         source(2,
                [](Params &p) {
                    // The entry alone turns type 2 from a unit into picked words, which changes
                    // both the address and the body.
                    p.navType = router::WordbookEntrySource::home;
                    // Sent under the name bookId in place of the route's bookId 11, which is set
                    // as well. The different numbers show which of the two was taken.
                    p.selfBookId = 41;
                    // Goes out as 2 in the preview, while the create has null for it.
                    p.sequenceType = router::WordListSequence::reverse;
                }),
         R"(POST pdfWordData/selectWordsPdfDataList {"bookId":41,"settingType":"normal","pdfType":"all","showPhonetic":1,)"
         R"("wordsBasicIdList":[5,6],"sequenceType":2})",
         R"(POST exportWordPdf/createSelectWordsPdfUrl {"bookId":41,"settingType":"split","pdfType":"en","showPhonetic":0,)"
         R"("wordsBasicIdList":[21,22],"sequenceType":null})"},
        {"3, collected words", source(3),
         R"(POST pdfWordData/userCollectPdfDataList {"settingType":"normal","pdfType":"all","showPhonetic":null})",
         R"(POST exportWordPdf/createUserCollectPdfUrl {"settingType":"split","pdfType":"en","showPhonetic":0})"},
        {"4, the own wordbook",
         source(4,
                [](Params &p) {
                    // Here too the own wordbook's id, 41, is sent as bookId, and not the 11 that
                    // each route carries.
                    p.selfBookId = 41;
                    p.unitId = 51;
                }),
         R"(POST pdfWordData/userSelfBookPdfDataList {"bookId":41,"settingType":"normal","pdfType":"all","showPhonetic":null,)"
         R"("unitId":51})",
         R"(POST exportWordPdf/createUserSelfBookPdfUrl {"bookId":41,"settingType":"split","pdfType":"en","showPhonetic":0,)"
         R"("unitId":51})"},
        {"6, a review day", source(6, [](Params &p) { p.reviewDay = QStringLiteral("3"); }),
         R"(POST pdfWordData/bookUserReviewPdfDataList {"bookId":11,"studyDay":"3","settingType":"normal","pdfType":"all",)"
         R"("showPhonetic":null})",
         R"(POST exportWordPdf/createUserReviewPdfUrl {"bookId":11,"studyDay":"3","settingType":"split","pdfType":"en",)"
         R"("showPhonetic":0})"},
        {"7, the plan", source(7, [](Params &p) { p.reviewDay = QStringLiteral("4"); }),
         R"(POST pdfWordData/userBookPlanPdfDataList {"bookId":11,"bookType":3,"settingType":"normal","pdfType":"all",)"
         R"("showPhonetic":null,"studyDay":null})",
         R"(POST exportWordPdf/createUserBookPlanPdfUrl {"bookId":11,"bookType":3,"settingType":"split","pdfType":"en",)"
         R"("showPhonetic":0,"studyDay":"4"})"},
        {"7, the plan without a day", source(7),
         R"(POST pdfWordData/userBookPlanPdfDataList {"bookId":11,"bookType":3,"settingType":"normal","pdfType":"all",)"
         R"("showPhonetic":null,"studyDay":null})",
         R"(POST exportWordPdf/createUserBookPlanPdfUrl {"bookId":11,"bookType":3,"settingType":"split","pdfType":"en",)"
         R"("showPhonetic":0,"studyDay":null})"},
        {"8, a plan review day", source(8, [](Params &p) { p.reviewDay = QStringLiteral("5"); }),
         R"(POST pdfWordData/userPlanReviewPdfDataList {"bookId":11,"bookType":3,"studyDay":"5","settingType":"normal",)"
         R"("pdfType":"all","showPhonetic":null})",
         R"(POST exportWordPdf/createUserPlanReviewPdfUrl {"bookId":11,"bookType":3,"studyDay":"5","settingType":"split",)"
         R"("pdfType":"en","showPhonetic":0})"},
        {"9, wrong words", source(9),
         R"(POST pdfWordData/userWrongPdfDataList {"settingType":"normal","pdfType":"all","showPhonetic":null})",
         R"(POST exportWordPdf/createUserWrongPdfUrl {"settingType":"split","pdfType":"en","showPhonetic":0})"},
        {"10, exam frequency",
         source(10,
                [](Params &p) {
                    // Two different texts, so exchanging the two frequency fields would show.
                    p.frequencyNumType = QStringLiteral("2");
                    p.frequencyType = QStringLiteral("1");
                }),
         R"(POST pdfWordData/bookWordExamPdfDataList {"bookId":11,"frequencyNumType":"2","frequencyType":"1",)"
         R"("settingType":"normal","pdfType":"all","showPhonetic":null})",
         R"(POST exportWordPdf/createBookWordExamPdfUrl {"bookId":11,"frequencyNumType":"2","frequencyType":"1",)"
         R"("settingType":"split","pdfType":"en","showPhonetic":0})"},
        {"11, studied in the book",
         source(11,
                [](Params &p) {
                    p.wordsType = 2;
                    // Set for both calls, but the preview sends null for both frequency fields and
                    // the create sends the values.
                    p.frequencyNumType = QStringLiteral("2");
                    p.frequencyType = QStringLiteral("1");
                }),
         R"(POST pdfWordData/bookStudyPdfDataList {"bookId":11,"frequencyNumType":null,"frequencyType":null,)"
         R"("settingType":"normal","pdfType":"all","showPhonetic":null,"wordsType":2})",
         R"(POST exportWordPdf/createBookStudyPdfUrl {"bookId":11,"frequencyNumType":"2","frequencyType":"1",)"
         R"("settingType":"split","pdfType":"en","showPhonetic":0,"wordsType":2})"},
        {"12, a custom article", source(12, [](Params &p) { p.writingId = 61; }), "",
         R"(POST exportWordPdf/createWordWritingPdfUrl {"courseTestArticle":0,"writingId":61,"type":"1"})"},
        {"12, a system article",
         source(12,
                [](Params &p) {
                    // The article has no table preview, so the preview must stay silent. Its
                    // create has a body of its own, without template, setting or phonetics.
                    p.writingId = 61;
                    // Sent as it is; in the case before it is left unset and goes out as 0.
                    p.courseTestArticle = 1;
                }),
         "", R"(POST exportWordPdf/createWordWritingPdfUrl {"courseTestArticle":1,"writingId":61,"type":"1"})"},
        {"15, a speaking scene",
         source(15,
                [](Params &p) {
                    // The scene book's id also travels as bookId, ahead of the route's own 11.
                    p.selfBookId = 41;
                    p.wordsType = 2;
                }),
         R"(POST pdfWordData/selectSceneBookPdfDataList {"bookId":41,"settingType":"normal","pdfType":"all",)"
         R"("showPhonetic":null,"wordsType":2})",
         R"(POST exportWordPdf/createSceneBookPdfUrl {"bookId":41,"settingType":"split","pdfType":"en","showPhonetic":0,)"
         R"("wordsType":2})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome shown = preview(c.params);
        // Compared before the request, so a case that was refused by mistake shows the name of the
        // missing value first.
        EXPECT_EQ(shown.refusal, "");
        // For the article sources both sides are empty: no request, and preview() has already
        // checked that the list is empty.
        EXPECT_EQ(shown.request, c.preview);
        const Outcome made = create(c.params);
        EXPECT_EQ(made.refusal, "");
        EXPECT_EQ(made.request, c.create);
    }
}

// Each case leaves out or spoils one value that its source needs, or uses a type with no request
// at all. The check must come before the sending, so the request has to be empty in both
// directions. Zero, negative and empty values count as missing, just like unset ones.
TEST(VocabularyPdfExportSources, AMissingValueOrAnUnknownSourceSendsNothing)
{
    const struct
    {
        const char *name;
        Params params;
        const char *previewRefusal; // "": the preview is empty without a request
        // Filled in each case, because a create cannot fall back to an empty result the way a
        // preview can: an article without its id and an unknown type are both silent in the
        // preview and refused here.
        const char *createRefusal;
    } cases[] = {
        {"2, a unit without its course", source(2), "缺少或无效的必传请求参数：courseId",
         "缺少或无效的必传请求参数：courseId"},
        {"4 without the wordbook", source(4), "缺少或无效的必传请求参数：selfBookId",
         "缺少或无效的必传请求参数：selfBookId"},
        {"6 without a day", source(6), "缺少或无效的必传请求参数：reviewDay", "缺少或无效的必传请求参数：reviewDay"},
        {"6 with an empty day", source(6, [](Params &p) { p.reviewDay = QString(); }),
         "缺少或无效的必传请求参数：reviewDay", "缺少或无效的必传请求参数：reviewDay"},
        {"6 without a book",
         source(6,
                [](Params &p) {
                    // Zero counts as no book. The day is set next to it, so the book is the one
                    // value that can be missed and the message must name it.
                    p.bookId = 0;
                    p.reviewDay = QStringLiteral("3");
                }),
         "缺少或无效的必传请求参数：bookId", "缺少或无效的必传请求参数：bookId"},
        {"7 without a book type", source(7, [](Params &p) { p.bookType = 0; }),
         "缺少或无效的必传请求参数：bookType", "缺少或无效的必传请求参数：bookType"},
        {"8 without a day", source(8), "缺少或无效的必传请求参数：reviewDay", "缺少或无效的必传请求参数：reviewDay"},
        {"10 with a negative book", source(10, [](Params &p) { p.bookId = -1; }),
         "缺少或无效的必传请求参数：bookId", "缺少或无效的必传请求参数：bookId"},
        {"11 without a book", source(11, [](Params &p) { p.bookId = 0; }), "缺少或无效的必传请求参数：bookId",
         "缺少或无效的必传请求参数：bookId"},
        {"12 without the article", source(12), "", "缺少或无效的必传请求参数：writingId"},
        {"15 without the scene book", source(15), "缺少或无效的必传请求参数：selfBookId",
         "缺少或无效的必传请求参数：selfBookId"},
        {"1", source(1), "", "未知 selectType: 1"},
        {"5", source(5), "", "未知 selectType: 5"},
        {"13", source(13), "", "未知 selectType: 13"},
        {"14", source(14), "", "未知 selectType: 14"},
        {"16", source(16), "", "未知 selectType: 16"},
        {"17", source(17), "", "未知 selectType: 17"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome shown = preview(c.params);
        EXPECT_EQ(shown.refusal, c.previewRefusal);
        // Empty for a refused preview as well as for one that has no request, which tells a check
        // made before sending from one made after.
        EXPECT_EQ(shown.request, "");
        const Outcome made = create(c.params);
        EXPECT_EQ(made.refusal, c.createRefusal);
        // The scripted reply would have given an address, so an empty request shows that the
        // refusal came from the generator itself.
        EXPECT_EQ(made.request, "");
    }
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
