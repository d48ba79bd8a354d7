// The export repository against the in-process stand-in: signed calls of
// each family read the sample answers into beans, and a create's address
// serves a PDF.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"

#include <httplib.h>

#include <QUrl>

#include <gtest/gtest.h>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using test::await;

// Each test gets a fresh fixture, so a server of its own and a repository that talks to it. The
// calls run as coroutines, and await turns one into a plain result that the test can check at
// once.
class VocabularyPdfExportStandInTest : public ::testing::Test
{
protected:
    VocabularyPdfExportStandInTest()
    {
        // The server starts before the client is built from it, so that the client is made for a
        // server that is already running.
        server.start();
        repository = std::make_unique<VocabularyPdfExportRepository>(test::standInApiClient(server));
    }
    ~VocabularyPdfExportStandInTest() override { server.stop(); }

    // Members are destroyed in reverse order, so the server object, declared first, outlives the
    // repository whose client was built from it.
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .pdfDir = MOVRA_STAND_IN_PDF_DIR}};
    std::unique_ptr<VocabularyPdfExportRepository> repository;
};

TEST_F(VocabularyPdfExportStandInTest, PreviewsReadTheirSourcesRows)
{
    // Calling value() on an absent optional throws, so a reply without a list ends the test here
    // instead of reading as an empty one.
    const auto course = await(repository->getCoursePdfDataList({.courseId = 1015})).data.dataList.value();
    // The size is asserted, not just expected, because front(), back() and index 1 below need the
    // rows to be there.
    ASSERT_EQ(course.size(), 24u);
    EXPECT_EQ(course.front().word, QStringLiteral("food"));
    EXPECT_TRUE(course.front().wordsBasicId.has_value());
    EXPECT_FALSE(course.front().wordsSplitDataList.value().empty());
    // The last of the 24 rows equals a default bean, with no field set. It has to read as a blank
    // row, which leaves 23 real words.
    EXPECT_EQ(course.back(), WordPdfData{});

    // The id comes from the course reply and is sent back as the selection, so the two calls must
    // agree on which word it names.
    const qint64 apple = course[1].wordsBasicId.value();
    const auto picked =
        await(repository->getSelectWordsPdfDataList({.wordsBasicIdList = std::vector<qint64>{apple}})).data;
    ASSERT_EQ(picked.dataList.value().size(), 1u);
    EXPECT_EQ(picked.dataList->front().word, QStringLiteral("apple"));
    EXPECT_EQ(picked.dataList->front().meaning, QStringLiteral("苹果"));

    // The lambdas put calls with different request types behind one signature. Building the table
    // sends nothing; a request is made when the loop calls its entry.
    const std::vector<std::pair<const char *, std::function<QCoro::Task<core::DataResponse<PdfDataBean>>()>>> sources{
        {"collect", [&] { return repository->getCollectPdfDataList({}); }},
        {"wrong", [&] { return repository->getWrongPdfDataList({}); }},
        {"review day", [&] { return repository->getUserReviewPdfDataList({.bookId = 101, .studyDay = "1"}); }},
        {"plan", [&] { return repository->getBookPlanPdfDataList({.bookId = 101, .bookType = 1}); }},
        {"exam", [&] { return repository->getWordExamPdfDataList({.bookId = 101}); }},
        {"scene", [&] { return repository->selectSceneBookPdfDataList({.bookId = 1}); }},
        {"own book", [&] { return repository->getSelfBookPdfDataList({.bookId = 1, .unitId = 1}); }},
    };
    for (const auto &[name, preview] : sources) {
        const auto rows = await(preview()).data.dataList;
        // An absent list and an empty one both stop here, before front() is used.
        ASSERT_TRUE(rows && !rows->empty()) << name;
        // The optionals are tested for presence, not for their values.
        EXPECT_TRUE(rows->front().word && rows->front().wordsBasicId) << name;
    }
}

TEST_F(VocabularyPdfExportStandInTest, OptionsNameEveryChoiceAndCreatesServeAPdf)
{
    const auto options = await(repository->getCreatePdfType()).data;
    ASSERT_EQ(options.settingList.value().size(), 3u);
    ASSERT_EQ(options.templateList.value().size(), 7u);
    // The keys sent by the server must parse into the app's enums. A key the enum lacks gives
    // nullopt and fails with the option's name.
    for (const PdfTypeBean &setting : *options.settingList)
        EXPECT_TRUE(vocabularyPdfSettingTypeFromWireValue(setting.key.value()).has_value()) << setting.name->toStdString();
    for (const PdfTypeBean &choice : *options.templateList)
        EXPECT_TRUE(vocabularyPdfTypeFromWireValue(choice.key.value()).has_value()) << choice.name->toStdString();
    EXPECT_FALSE(options.showUrlMap.value().entries.empty());

    const auto created = await(repository->createSelectWordsPdfnew(
                                   {.settingType = VocabularyPdfSettingType::split, .pdfType = VocabularyPdfType::all}))
                             .data;
    const QUrl address(created.pdfUrl.value());
    ASSERT_EQ(address.port(), server.port());
    // The address is fetched with a plain HTTP client outside the repository, using only its path.
    // The port check above ties that path to this server.
    httplib::Client viewer("127.0.0.1", server.port());
    const auto file = viewer.Get(address.path().toStdString());
    // The result is empty when no response came, so this must hold before file is dereferenced.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->get_header_value("Content-Type"), "application/pdf");
    EXPECT_TRUE(file->body.starts_with("%PDF-"));
    // The end marker sits at the tail of a PDF, so a body cut short would pass the header check
    // but fail here.
    EXPECT_NE(file->body.find("%%EOF"), std::string::npos);

    const auto writing = await(repository->createWordWritingPdfUrl({.courseTestArticle = 1, .writingId = 3, .type = "1"}));
    // This create takes different arguments but must answer the same address, so the file fetched
    // above stands for it too.
    EXPECT_EQ(writing.data.pdfUrl, created.pdfUrl);
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
