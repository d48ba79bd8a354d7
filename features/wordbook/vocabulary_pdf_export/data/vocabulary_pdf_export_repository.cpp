/*
 * Turns the calls of the PDF export into HTTP requests: a method picks an endpoint path,
 * serialises its parameter object to JSON and hands both to the inherited postData, whose template
 * argument fixes the bean the reply is read into. Preview calls ask for a PdfDataBean and create
 * calls for an ExportPdfBean. A preview and the create call for the same word source take the same
 * parameter type, so a change to that type's JSON reaches two endpoints. The methods depend on no
 * call order; what they share is the client given to the constructor.
 */
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

namespace movra::features::wordbook::vocabulary_pdf_export {

// The client goes to the base class rather than into a member here, because postData and getData
// are inherited and work with the base's client.
VocabularyPdfExportRepository::VocabularyPdfExportRepository(std::shared_ptr<platform::HttpClient> client)
{
    setClient(std::move(client));
}

// A plain function, not a coroutine: it returns the task of postData and the caller awaits that.
// params ends when this function returns, so the JSON body is built from it before then and must
// not refer back into it. The other methods with a body follow the same pattern.
VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::selectSceneBookPdfDataList(CreateSceneBookPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/selectSceneBookPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getStudyPdfDataList(CreateBookStudyPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/bookStudyPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getWordExamPdfDataList(CreateBookWordExamPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/bookWordExamPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getWrongPdfDataList(CreateUserWrongPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/userWrongPdfDataList"), params.toJson());
}

// The path is a literal of its own and cannot be derived from the method name, here
// userPlanReviewPdfDataList. Renaming the method must leave the literal alone.
VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getPlanReviewPdfDataList(CreatePlanReviewPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/userPlanReviewPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getBookPlanPdfDataList(CreateBookPlanPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/userBookPlanPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getUserReviewPdfDataList(CreateUserReviewPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/bookUserReviewPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getSelfBookPdfDataList(CreateUserSelfBookPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/userSelfBookPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getCollectPdfDataList(CreateUserCollectPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/userCollectPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getSelectWordsPdfDataList(CreateSelectWordsPdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/selectWordsPdfDataList"), params.toJson());
}

VocabularyPdfExportRepository::Reply<PdfDataBean> VocabularyPdfExportRepository::getCoursePdfDataList(CreateBookCoursePdfParams params)
{
    return postData<PdfDataBean>(QStringLiteral("pdfWordData/bookCoursePdfDataList"), params.toJson());
}

// Sends the same body as selectSceneBookPdfDataList, to a different path and with a different
// bean. Giving postData the wrong bean type would still send the request, but the reply would be
// read by the wrong rules.
VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createSceneBookPdfUrl(CreateSceneBookPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createSceneBookPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createBookStudyPdfUrl(CreateBookStudyPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createBookStudyPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createBookWordExamPdfUrl(CreateBookWordExamPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createBookWordExamPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createUserWrongPdfUrl(CreateUserWrongPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createUserWrongPdfUrl"), params.toJson());
}

// The path ends in Url though the method name does not; the plan, review, self-book and collect
// variants below differ from their paths in the same way.
VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createUserPlanReviewPdf(CreatePlanReviewPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createUserPlanReviewPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createUserBookPlanPdf(CreateBookPlanPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createUserBookPlanPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createUserReviewPdf(CreateUserReviewPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createUserReviewPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createUserSelfBookPdf(CreateUserSelfBookPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createUserSelfBookPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createUserCollectPdf(CreateUserCollectPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createUserCollectPdfUrl"), params.toJson());
}

// The suffix "new" exists in the C++ name alone; the path has none. The same holds for
// createBookCoursePdfNew.
VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createSelectWordsPdfnew(CreateSelectWordsPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createSelectWordsPdfUrl"), params.toJson());
}

VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createBookCoursePdfNew(CreateBookCoursePdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createBookCoursePdfUrl"), params.toJson());
}

// Has no preview counterpart in this class, so its parameter type serves this single endpoint.
VocabularyPdfExportRepository::Reply<ExportPdfBean> VocabularyPdfExportRepository::createWordWritingPdfUrl(CreateWordWritingPdfParams params)
{
    return postData<ExportPdfBean>(QStringLiteral("exportWordPdf/createWordWritingPdfUrl"), params.toJson());
}

// Needs no parameters and therefore goes through getData. The controller's build() awaits it
// before loading rows, since its lists supply the preselected setting and template.
VocabularyPdfExportRepository::Reply<CreatePdfTypeBean> VocabularyPdfExportRepository::getCreatePdfType()
{
    return getData<CreatePdfTypeBean>(QStringLiteral("exportWordPdf/getCreatePdfType"));
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
