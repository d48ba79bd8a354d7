// The export repository over the scripted client: one row per operation
// with its verb, path and body (keys in order, JSON kinds exact), and the
// failures it lets through.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using platform::Json;
using test::await;
using Repo = VocabularyPdfExportRepository;
using Sequence = router::WordListSequence;

constexpr auto kSplit = VocabularyPdfSettingType::split;
constexpr auto kTheme = VocabularyPdfType::theme;

// One row of the table. The texts are plain pointers and call may hold references to the test's
// locals, so the rows are meant to be used at once, while those locals live.
struct PdfCallCase
{
    const char *name;
    // Runs one operation to its end on the repository given, dropping its result; the row is
    // judged by the request that was sent.
    std::function<void(Repo &)> call;
    const char *method;
    const char *path;
    const char *body; // null: no body
};

// One reply that lets each operation in the table finish. data has to be an object: with null in
// its place the list call fails with a ResponseError, as the failure test below shows, and the row
// would never reach its checks.
Json acceptedByEveryBean()
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", {{"dataList", Json::array()}}}};
}

// Gives each row its own client and repository, so the request count and the last request belong
// to that row alone. A failed ASSERT returns from this function, and the rows after it are then
// not run.
void expectCalls(const std::vector<PdfCallCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        api.api->replies = {acceptedByEveryBean()};
        Repo repository(api.client);
        c.call(repository);
        // Checked before last() is read, and it also catches an operation that sends nothing or
        // asks twice.
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().method, c.method);
        EXPECT_EQ(api.last().url().toString().toStdString(), std::string("https://api.example/") + c.path);
        if (c.body) {
            ASSERT_NE(api.last().jsonBody(), nullptr);
            // Compares the dumped text and not parsed values. That makes the order of keys count
            // and tells 1 from "1" and from true, which a loose comparison could miss.
            EXPECT_EQ(api.last().jsonBody()->dump(), c.body);
        } else {
            EXPECT_FALSE(api.last().hasBody());
        }
    }
}

// A template because the operations return tasks of different types. An exception from the awaited
// task passes through and fails the test.
template <class Task>
void run(Task task)
{
    await(std::move(task));
}

TEST(VocabularyPdfExportRepository, EachOperationSendsItsBody)
{
    // Flags go out as numbers: showPhonetic true is written as 1, and false as 0 in the study
    // body.
    const CreateSceneBookPdfParams scene{.bookId = 7, .settingType = kSplit, .pdfType = VocabularyPdfType::all,
                                         .showPhonetic = true, .wordsType = 2};
    // Two ways of giving no text that must not be mixed up: frequencyNumType is set, though to a
    // null QString, and goes out as a string, while wordsType is left unset and goes out as null.
    const CreateBookStudyPdfParams study{.bookId = 5, .frequencyNumType = QString(), .frequencyType = "2",
                                         .settingType = kSplit, .pdfType = kTheme, .showPhonetic = false};
    // settingType and showPhonetic are left unset and still appear in the body as null. wordsType
    // has no key here, unlike in the study body.
    const CreateBookWordExamPdfParams exam{.bookId = 5, .frequencyNumType = "3", .frequencyType = "1",
                                           .pdfType = VocabularyPdfType::bilingual};
    // Nothing is set, so the body shows that the three keys are sent as null and not dropped.
    const CreateUserWrongPdfParams wrong{};
    // The two phonics values come from different enums and have different wire names: the setting
    // is written "phonics", the PDF type "abhs".
    const CreateUserCollectPdfParams collect{.settingType = VocabularyPdfSettingType::phonics,
                                             .pdfType = VocabularyPdfType::phonics, .showPhonetic = true};
    // studyDay is a string on the wire even when it is a bare number, so "3" keeps its quotes
    // while bookId and bookType do not.
    const CreatePlanReviewPdfParams planReview{.bookId = 5, .bookType = 1, .studyDay = "3",
                                               .settingType = VocabularyPdfSettingType::normal,
                                               .pdfType = VocabularyPdfType::chinese, .showPhonetic = false};
    // Much like the plan review's fields, but here studyDay is unset and its null stands last in
    // the body, not before settingType.
    const CreateBookPlanPdfParams plan{.bookId = 5, .bookType = 1, .pdfType = VocabularyPdfType::english};
    const CreateUserReviewPdfParams review{.bookId = 5, .studyDay = "2024-03-01", .pdfType = kTheme};
    // unitId is set to 0 on purpose: zero is a value of its own and must be sent as 0, not as
    // null.
    const CreateUserSelfBookPdfParams self{.bookId = 9, .settingType = kSplit, .pdfType = kTheme, .unitId = 0};
    // The id list becomes a JSON array of numbers in the order given, and the sequence goes out as
    // its number, 3 for shuffled.
    const CreateSelectWordsPdfParams picked{.bookId = 5, .settingType = kSplit, .pdfType = kTheme,
                                            .showPhonetic = true, .wordsBasicIdList = std::vector<qint64>{5014, 5016},
                                            .sequenceType = Sequence::shuffled};
    const CreateBookCoursePdfParams course{.courseId = 1015, .settingType = kSplit, .pdfType = kTheme};
    // The one body without settingType, pdfType or showPhonetic. type is a string while the two
    // fields before it are numbers.
    const CreateWordWritingPdfParams writing{.courseTestArticle = 1, .writingId = 42, .type = "2"};

    // Apart from the writing body, each of these serves two rows, the data list and the PDF
    // address for the same source. A change to how a parameter type is encoded therefore shows in
    // both.
    const char *sceneBody =
        R"({"bookId":7,"settingType":"split","pdfType":"all","showPhonetic":1,"wordsType":2})";
    // Adjacent literals join with nothing between them. The split must fall right after a comma,
    // as a stray space would break the comparison of texts.
    const char *studyBody = R"({"bookId":5,"frequencyNumType":"","frequencyType":"2","settingType":"split",)"
                            R"("pdfType":"dczt","showPhonetic":0,"wordsType":null})";
    const char *examBody = R"({"bookId":5,"frequencyNumType":"3","frequencyType":"1","settingType":null,)"
                           R"("pdfType":"sxsg","showPhonetic":null})";
    const char *wrongBody = R"({"settingType":null,"pdfType":null,"showPhonetic":null})";
    const char *collectBody = R"({"settingType":"phonics","pdfType":"abhs","showPhonetic":1})";
    const char *planReviewBody = R"({"bookId":5,"bookType":1,"studyDay":"3","settingType":"normal",)"
                                 R"("pdfType":"zh","showPhonetic":0})";
    const char *planBody = R"({"bookId":5,"bookType":1,"settingType":null,"pdfType":"en","showPhonetic":null,)"
                           R"("studyDay":null})";
    const char *reviewBody = R"({"bookId":5,"studyDay":"2024-03-01","settingType":null,"pdfType":"dczt",)"
                             R"("showPhonetic":null})";
    const char *selfBody = R"({"bookId":9,"settingType":"split","pdfType":"dczt","showPhonetic":null,"unitId":0})";
    const char *pickedBody = R"({"bookId":5,"settingType":"split","pdfType":"dczt","showPhonetic":1,)"
                             R"("wordsBasicIdList":[5014,5016],"sequenceType":3})";
    const char *courseBody = R"({"courseId":1015,"settingType":"split","pdfType":"dczt","showPhonetic":null})";
    const char *writingBody = R"({"courseTestArticle":1,"writingId":42,"type":"2"})";

    // Method names and paths do not always agree: getStudyPdfDataList posts to
    // bookStudyPdfDataList, and createUserPlanReviewPdf to createUserPlanReviewPdfUrl. Take the
    // path from the row, not from the name. The lambdas hold the parameters by reference, which
    // works because expectCalls() runs them before it returns.
    expectCalls({
        {"selectSceneBookPdfDataList", [&](Repo &r) { run(r.selectSceneBookPdfDataList(scene)); }, "POST",
         "pdfWordData/selectSceneBookPdfDataList", sceneBody},
        {"getStudyPdfDataList", [&](Repo &r) { run(r.getStudyPdfDataList(study)); }, "POST",
         "pdfWordData/bookStudyPdfDataList", studyBody},
        {"getWordExamPdfDataList", [&](Repo &r) { run(r.getWordExamPdfDataList(exam)); }, "POST",
         "pdfWordData/bookWordExamPdfDataList", examBody},
        {"getWrongPdfDataList", [&](Repo &r) { run(r.getWrongPdfDataList(wrong)); }, "POST",
         "pdfWordData/userWrongPdfDataList", wrongBody},
        {"getPlanReviewPdfDataList", [&](Repo &r) { run(r.getPlanReviewPdfDataList(planReview)); }, "POST",
         "pdfWordData/userPlanReviewPdfDataList", planReviewBody},
        {"getBookPlanPdfDataList", [&](Repo &r) { run(r.getBookPlanPdfDataList(plan)); }, "POST",
         "pdfWordData/userBookPlanPdfDataList", planBody},
        {"getUserReviewPdfDataList", [&](Repo &r) { run(r.getUserReviewPdfDataList(review)); }, "POST",
         "pdfWordData/bookUserReviewPdfDataList", reviewBody},
        {"getSelfBookPdfDataList", [&](Repo &r) { run(r.getSelfBookPdfDataList(self)); }, "POST",
         "pdfWordData/userSelfBookPdfDataList", selfBody},
        {"getCollectPdfDataList", [&](Repo &r) { run(r.getCollectPdfDataList(collect)); }, "POST",
         "pdfWordData/userCollectPdfDataList", collectBody},
        {"getSelectWordsPdfDataList", [&](Repo &r) { run(r.getSelectWordsPdfDataList(picked)); }, "POST",
         "pdfWordData/selectWordsPdfDataList", pickedBody},
        {"getCoursePdfDataList", [&](Repo &r) { run(r.getCoursePdfDataList(course)); }, "POST",
         "pdfWordData/bookCoursePdfDataList", courseBody},
        {"createSceneBookPdfUrl", [&](Repo &r) { run(r.createSceneBookPdfUrl(scene)); }, "POST",
         "exportWordPdf/createSceneBookPdfUrl", sceneBody},
        {"createBookStudyPdfUrl", [&](Repo &r) { run(r.createBookStudyPdfUrl(study)); }, "POST",
         "exportWordPdf/createBookStudyPdfUrl", studyBody},
        {"createBookWordExamPdfUrl", [&](Repo &r) { run(r.createBookWordExamPdfUrl(exam)); }, "POST",
         "exportWordPdf/createBookWordExamPdfUrl", examBody},
        {"createUserWrongPdfUrl", [&](Repo &r) { run(r.createUserWrongPdfUrl(wrong)); }, "POST",
         "exportWordPdf/createUserWrongPdfUrl", wrongBody},
        {"createUserPlanReviewPdf", [&](Repo &r) { run(r.createUserPlanReviewPdf(planReview)); }, "POST",
         "exportWordPdf/createUserPlanReviewPdfUrl", planReviewBody},
        {"createUserBookPlanPdf", [&](Repo &r) { run(r.createUserBookPlanPdf(plan)); }, "POST",
         "exportWordPdf/createUserBookPlanPdfUrl", planBody},
        {"createUserReviewPdf", [&](Repo &r) { run(r.createUserReviewPdf(review)); }, "POST",
         "exportWordPdf/createUserReviewPdfUrl", reviewBody},
        {"createUserSelfBookPdf", [&](Repo &r) { run(r.createUserSelfBookPdf(self)); }, "POST",
         "exportWordPdf/createUserSelfBookPdfUrl", selfBody},
        {"createUserCollectPdf", [&](Repo &r) { run(r.createUserCollectPdf(collect)); }, "POST",
         "exportWordPdf/createUserCollectPdfUrl", collectBody},
        {"createSelectWordsPdfnew", [&](Repo &r) { run(r.createSelectWordsPdfnew(picked)); }, "POST",
         "exportWordPdf/createSelectWordsPdfUrl", pickedBody},
        {"createBookCoursePdfNew", [&](Repo &r) { run(r.createBookCoursePdfNew(course)); }, "POST",
         "exportWordPdf/createBookCoursePdfUrl", courseBody},
        {"createWordWritingPdfUrl", [&](Repo &r) { run(r.createWordWritingPdfUrl(writing)); }, "POST",
         "exportWordPdf/createWordWritingPdfUrl", writingBody},
        {"getCreatePdfType", [&](Repo &r) { run(r.getCreatePdfType()); }, "GET", "exportWordPdf/getCreatePdfType",
         nullptr},
    });
}

// Two kinds of failure have to reach the caller as they are: a ResponseError with the server's
// message, and a JsonTypeError with the path of the value that has the wrong type.
TEST(VocabularyPdfExportRepository, FailuresReachTheCallerUnchanged)
{
    // A code of 200 is not enough: with data null the second row still ends in a ResponseError,
    // carrying the message "ok". In the fourth row the number 1 stands where a string belongs, and
    // the path names the element, data.dataList[0].word. The last reply is wrong at its root, so
    // its path is empty.
    const struct
    {
        const char *reply;
        const char *failure; // the ResponseError's msg, or the JsonTypeError's path
        // Says which of the two catch blocks has to be reached; each checks it, so the right text
        // in the wrong kind of exception still fails.
        bool typeError;
    } cases[] = {
        {R"({"code":500,"msg":"导出失败","data":null})", "导出失败", false},
        {R"({"code":200,"msg":"ok","data":null})", "ok", false},
        {R"({"code":200,"msg":"ok","data":{"dataList":{}}})", "data.dataList", true},
        {R"({"code":200,"msg":"ok","data":{"dataList":[{"word":1}]}})", "data.dataList[0].word", true},
        {R"([])", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        test::ScriptedClient api;
        api.api->replies = {Json::parse(c.reply)};
        Repo repository(api.client);
        try {
            // Default parameters will do, since the outcome depends on the reply alone.
            await(repository.getWrongPdfDataList({}));
            // Reached only when the call returns normally. Without it, a failure that was
            // swallowed would let the row pass.
            ADD_FAILURE() << "no failure";
        } catch (const core::ResponseError &error) {
            EXPECT_FALSE(c.typeError);
            EXPECT_EQ(error.msg().toStdString(), c.failure);
        } catch (const platform::JsonTypeError &error) {
            EXPECT_TRUE(c.typeError);
            EXPECT_EQ(error.path(), c.failure);
        }
    }
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
