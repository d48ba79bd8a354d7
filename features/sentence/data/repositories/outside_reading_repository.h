#pragma once

// The API client of extracurricular books and the course center: the course
// categories, a book's chapters, a chapter's detail, its sentences with
// blanks, its word pages, its PDF preview pages and its PDF export. Each
// call sends one request and converts its envelope; nothing is caught,
// retried or cached. The chapter id goes as a text to the blanks and the
// word pages, as a number elsewhere. Get it from
// outsideReadingRepositoryProvider.

#include "features/sentence/data/models/outside_reading_beans.h"
#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <QStringList>

#include <memory>

namespace movra::features::sentence {

class OutsideReadingRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;
    template <class T>
    using List = core::ListResponse<T>;

    explicit OutsideReadingRepository(std::shared_ptr<platform::HttpClient> client);
    ~OutsideReadingRepository() override;

    virtual QCoro::Task<List<IndexModalCategoryBean>> indexModalList();
    virtual QCoro::Task<List<BookCatalogueListBean>> bookDetailCatalogueList(qint64 bookId);
    virtual QCoro::Task<Data<BookCatalogueBean>> catalogueDetailData(BookCatalogueParams params);
    virtual QCoro::Task<Data<ReadBookSentenceDigWordsResultBean>> readBookCatalogueSentencesDigWords(
        QString catalogueId);
    // startWordsId: 0 for the first page, else the wordsBasicId of the last word held.
    virtual QCoro::Task<Data<ReadBookWordBean>> loadReadBookWordList(QString catalogueId, qint64 startWordsId);
    // The preview pages' picture addresses; data must be a list of texts.
    virtual QCoro::Task<Data<QStringList>> getBookPdfPreviewImgList(qint64 catalogueId);
    virtual QCoro::Task<Data<ai_speaking_detail::ExportPdfBean>> exportReadBookCataloguePdfDataList(
        qint64 catalogueId);
};

// Lives as long as the program; a new one for every new API client.
inline const platform::Provider<std::shared_ptr<OutsideReadingRepository>> outsideReadingRepositoryProvider{
    [](platform::Ref &ref) {
        return std::make_shared<OutsideReadingRepository>(ref.watch(core::apiHttpClientProvider));
    },
    {.name = "outsideReadingRepositoryProvider"}};

} // namespace movra::features::sentence
