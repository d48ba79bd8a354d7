#pragma once

// The PDF export's client of the API: one operation per endpoint, each a
// POST of its body (getCreatePdfType: a GET without query) whose reply must
// be a JSON object, read as a DataResponse of its bean: ResponseError for a
// failing code or missing data, JsonTypeError for a value of the wrong kind,
// the client's transport errors as they come. Nothing is caught. Get it from
// vocabularyPdfExportRepositoryProvider.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_beans.h"
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_bodies.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "core/network/data_response.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook::vocabulary_pdf_export {

class VocabularyPdfExportRepository : public WordBookApi
{
public:
    template <class T>
    using Reply = QCoro::Task<core::DataResponse<T>>;

    explicit VocabularyPdfExportRepository(std::shared_ptr<platform::HttpClient> client);

    // Previews: the word rows of a source ("pdfWordData/...").
    virtual Reply<PdfDataBean> selectSceneBookPdfDataList(CreateSceneBookPdfParams params);
    virtual Reply<PdfDataBean> getStudyPdfDataList(CreateBookStudyPdfParams params);
    virtual Reply<PdfDataBean> getWordExamPdfDataList(CreateBookWordExamPdfParams params);
    virtual Reply<PdfDataBean> getWrongPdfDataList(CreateUserWrongPdfParams params);
    virtual Reply<PdfDataBean> getPlanReviewPdfDataList(CreatePlanReviewPdfParams params);
    virtual Reply<PdfDataBean> getBookPlanPdfDataList(CreateBookPlanPdfParams params);
    virtual Reply<PdfDataBean> getUserReviewPdfDataList(CreateUserReviewPdfParams params);
    virtual Reply<PdfDataBean> getSelfBookPdfDataList(CreateUserSelfBookPdfParams params);
    virtual Reply<PdfDataBean> getCollectPdfDataList(CreateUserCollectPdfParams params);
    virtual Reply<PdfDataBean> getSelectWordsPdfDataList(CreateSelectWordsPdfParams params);
    virtual Reply<PdfDataBean> getCoursePdfDataList(CreateBookCoursePdfParams params);

    // Creates: the finished PDF's address ("exportWordPdf/...").
    virtual Reply<ExportPdfBean> createSceneBookPdfUrl(CreateSceneBookPdfParams params);
    virtual Reply<ExportPdfBean> createBookStudyPdfUrl(CreateBookStudyPdfParams params);
    virtual Reply<ExportPdfBean> createBookWordExamPdfUrl(CreateBookWordExamPdfParams params);
    virtual Reply<ExportPdfBean> createUserWrongPdfUrl(CreateUserWrongPdfParams params);
    virtual Reply<ExportPdfBean> createUserPlanReviewPdf(CreatePlanReviewPdfParams params);
    virtual Reply<ExportPdfBean> createUserBookPlanPdf(CreateBookPlanPdfParams params);
    virtual Reply<ExportPdfBean> createUserReviewPdf(CreateUserReviewPdfParams params);
    virtual Reply<ExportPdfBean> createUserSelfBookPdf(CreateUserSelfBookPdfParams params);
    virtual Reply<ExportPdfBean> createUserCollectPdf(CreateUserCollectPdfParams params);
    virtual Reply<ExportPdfBean> createSelectWordsPdfnew(CreateSelectWordsPdfParams params);
    virtual Reply<ExportPdfBean> createBookCoursePdfNew(CreateBookCoursePdfParams params);
    // Also called by the word-series articles' export.
    virtual Reply<ExportPdfBean> createWordWritingPdfUrl(CreateWordWritingPdfParams params);

    // The word settings and templates to choose from.
    virtual Reply<CreatePdfTypeBean> getCreatePdfType();
};

// A new repository for every new API client.
inline const platform::Provider<std::shared_ptr<VocabularyPdfExportRepository>>
    vocabularyPdfExportRepositoryProvider{
        [](platform::Ref &ref) {
            return std::make_shared<VocabularyPdfExportRepository>(ref.watch(core::apiHttpClientProvider));
        },
        {.name = "vocabularyPdfExportRepositoryProvider"}};

} // namespace movra::features::wordbook::vocabulary_pdf_export
