/*
 * Turns each call into one request through the inherited request helpers and returns a task for
 * the converted reply. The list calls pass their argument, if there is one, as a query; the post
 * calls send a JSON body. No paging position or chapter is remembered between calls, so the caller
 * passes the ids each time.
 */
#include "features/sentence/data/repositories/outside_reading_repository.h"

namespace movra::features::sentence {

using platform::Json;

namespace {

// Body shared by the two PDF calls. The id stays a number: 42 gives {"catalogueId": 42}.
Json catalogueBody(qint64 catalogueId)
{
    return Json{{"catalogueId", catalogueId}};
}

} // namespace

OutsideReadingRepository::OutsideReadingRepository(std::shared_ptr<platform::HttpClient> client)
{
    // The base class is constructed without a client, so it has to be set here before the first
    // request.
    setClient(std::move(client));
}

OutsideReadingRepository::~OutsideReadingRepository() = default;

QCoro::Task<OutsideReadingRepository::List<IndexModalCategoryBean>> OutsideReadingRepository::indexModalList()
{
    return getList<IndexModalCategoryBean>(QStringLiteral("index/newModalList"));
}

QCoro::Task<OutsideReadingRepository::List<BookCatalogueListBean>>
OutsideReadingRepository::bookDetailCatalogueList(qint64 bookId)
{
    return getList<BookCatalogueListBean>(QStringLiteral("read-book-info/bookDetailCatalogueList"),
                                          {{QStringLiteral("bookId"), Json(bookId)}});
}

QCoro::Task<OutsideReadingRepository::Data<BookCatalogueBean>>
OutsideReadingRepository::catalogueDetailData(BookCatalogueParams params)
{
    return postData<BookCatalogueBean>(QStringLiteral("read-book-info/catalogueDetailData"), params.toJson());
}

QCoro::Task<OutsideReadingRepository::Data<ReadBookSentenceDigWordsResultBean>>
OutsideReadingRepository::readBookCatalogueSentencesDigWords(QString catalogueId)
{
    // Here the id is a JSON string: "42" gives {"catalogueId": "42", "type": 1}. The type is
    // fixed, so callers cannot choose another one.
    return postData<ReadBookSentenceDigWordsResultBean>(
        QStringLiteral("read-book-info/readBookCatalogueSentencesDigWords"),
        Json{{"catalogueId", catalogueId.toStdString()}, {"type", 1}});
}

QCoro::Task<OutsideReadingRepository::Data<ReadBookWordBean>>
OutsideReadingRepository::loadReadBookWordList(QString catalogueId, qint64 startWordsId)
{
    // The two ids differ in kind: the chapter goes as a string, the word as a number. If the last
    // word held has wordsBasicId 57, the next call passes 57.
    return postData<ReadBookWordBean>(QStringLiteral("read-book-word/loadReadBookWordList"),
                                      Json{{"catalogueId", catalogueId.toStdString()}, {"startWordsId", startWordsId}});
}

QCoro::Task<OutsideReadingRepository::Data<QStringList>>
OutsideReadingRepository::getBookPdfPreviewImgList(qint64 catalogueId)
{
    // The data here is a bare list of texts and not a bean, so the envelope is awaited first and
    // then converted with an explicit value converter.
    Json envelope = co_await postObject(QStringLiteral("exportWordPdf/getBookPdfPreviewImgList"), catalogueBody(catalogueId));
    co_return Data<QStringList>::raw(envelope, &platform::fromJsonValue<QStringList>);
}

QCoro::Task<OutsideReadingRepository::Data<ai_speaking_detail::ExportPdfBean>>
OutsideReadingRepository::exportReadBookCataloguePdfDataList(qint64 catalogueId)
{
    return postData<ai_speaking_detail::ExportPdfBean>(
        QStringLiteral("pdfWordData/exportReadBookCataloguePdfDataList"), catalogueBody(catalogueId));
}

} // namespace movra::features::sentence
