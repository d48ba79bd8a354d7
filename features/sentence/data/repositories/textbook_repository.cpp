/*
 * Maps each textbook operation to one request and leaves the choice between course book and own
 * book to the caller. Most calls go through the inherited helpers: reads with one id send it as a
 * query, while own-book listings and changes send a JSON body. The unit info, the page deletion
 * and the voice evaluation are passed on to two gateways built on the same client. Those gateways
 * are created in the constructor and live as long as the repository. Nothing is kept from one
 * reply to the next.
 */
#include "features/sentence/data/repositories/textbook_repository.h"

#include "shared/evaluation/voice_evaluation_gateway.h"
#include "shared/utils/textbook_unit_gateway.h"

namespace movra::features::sentence {

using platform::Json;
using platform::QueryParams;

namespace {

// Builds the query of the reads that take a single id. The key is read as Latin-1, so pass plain
// ASCII names; ("unitId", 7) gives one entry, unitId with the number 7.
QueryParams textbookQuery(const char *key, qint64 value)
{
    return {{QString::fromLatin1(key), Json(value)}};
}

} // namespace

// Both gateways get their own copy of the shared pointer in the initializer list, which runs
// before the body.
TextbookRepository::TextbookRepository(std::shared_ptr<platform::HttpClient> client)
    : units_(std::make_unique<shared::TextbookUnitGateway>(client)),
      evaluation_(std::make_unique<shared::VoiceEvaluationGateway>(client))
{
    // Moving the client is only right as the last use: moved any earlier, the pointer would reach
    // a gateway empty.
    setClient(std::move(client));
}

// Defined here and not in the header because the header only forward-declares the gateways, and
// unique_ptr needs the complete types to delete them.
TextbookRepository::~TextbookRepository() = default;

QCoro::Task<TextbookRepository::List<UnitPageInfoBean>> TextbookRepository::getBookUnitPageList(qint64 unitId)
{
    return getList<UnitPageInfoBean>(QStringLiteral("unit/getBookUnitPageList"), textbookQuery("unitId", unitId));
}

QCoro::Task<TextbookRepository::List<shared::UnitSentenceInfoBean>>
TextbookRepository::getBookPageSentenceList(qint64 pageId)
{
    return getList<shared::UnitSentenceInfoBean>(QStringLiteral("unit/getBookPageSentenceList"),
                                                 textbookQuery("pageId", pageId));
}

QCoro::Task<TextbookRepository::Data<UnitSentenceDigWordsResultBean>>
TextbookRepository::getUnitSentenceDigWords(qint64 pageId)
{
    // Same reply type as getBookPageSentenceDigWords; only the path differs, so a caller can
    // switch between the two without converting anything.
    return getData<UnitSentenceDigWordsResultBean>(QStringLiteral("unit/getUnitSentenceDigWords"),
                                                   textbookQuery("pageId", pageId));
}

QCoro::Task<TextbookRepository::Data<UnitSentenceDigWordsResultBean>>
TextbookRepository::getBookPageSentenceDigWords(qint64 pageId)
{
    return getData<UnitSentenceDigWordsResultBean>(QStringLiteral("selfTextBook/getBookPageSentenceDigWords"),
                                                   textbookQuery("pageId", pageId));
}

QCoro::Task<TextbookRepository::List<UnitPageAllInfoBean>> TextbookRepository::getBookUnitPageAllList(qint64 unitId)
{
    return getList<UnitPageAllInfoBean>(QStringLiteral("unit/getBookUnitPageAllList"),
                                        textbookQuery("unitId", unitId));
}

QCoro::Task<TextbookRepository::Data<qint64>> TextbookRepository::getUnitGrammarStatus(qint64 unitId)
{
    // The reply's data is a bare number and not a bean, so this method awaits the envelope itself
    // and hands raw the converter for it.
    Json envelope = co_await getObject(QStringLiteral("unit/getUnitGrammarStatus"), textbookQuery("unitId", unitId));
    co_return Data<qint64>::raw(envelope, &platform::fromJsonValue<qint64>);
}

QCoro::Task<TextbookRepository::Data<shared::BookUnitInfoBean>> TextbookRepository::getBookUnitInfo(qint64 bookId)
{
    // The gateway's task is returned as it is, without another conversion.
    return units_->getBookUnitInfo(bookId);
}

QCoro::Task<TextbookRepository::Data<WordWritingArticleBean>>
TextbookRepository::getWordsWritingInfoById(qint64 writeId)
{
    return getData<WordWritingArticleBean>(QStringLiteral("userWordsWriting/getWordsWritingInfoById"),
                                           textbookQuery("writeId", writeId));
}

QCoro::Task<TextbookRepository::Data<WordWritingArticleBean>>
TextbookRepository::getCourseWordsWritingInfoById(qint64 courseId)
{
    // Gives the same bean as getWordsWritingInfoById but looks the article up by course. Both ids
    // are qint64, so the compiler does not notice when one is passed for the other.
    return getData<WordWritingArticleBean>(QStringLiteral("userWordsWriting/getCourseWordsWritingInfoById"),
                                           textbookQuery("courseId", courseId));
}

QCoro::Task<core::ResponseBase> TextbookRepository::delUserSelfTextBookUnitPage(qint64 pageId)
{
    // The second argument is fixed at 2 here; callers of this method only choose the page.
    return units_->delUserSelfTextBookUnitPage(pageId, 2);
}

QCoro::Task<core::ResponseBase> TextbookRepository::completeTaskDaily(qint64 taskId)
{
    // taskId is sent unchecked; the values this area reports are the two constants in the class.
    return postBase(QStringLiteral("goods-info/completeTaskDaily"), Json{{"taskId", taskId}});
}

QCoro::Task<TextbookRepository::Data<shared::VoiceEvaluationBean>>
TextbookRepository::evaluateSentenceAudio(QString path, QString sentence)
{
    // Both texts are taken by value and moved into the request, so the task does not depend on the
    // caller's strings.
    return evaluation_->evaluate(vanto_audio::VoiceEvaluationRequest::sentence(std::move(path), std::move(sentence)));
}

QCoro::Task<TextbookRepository::List<UnitPageInfoBean>> TextbookRepository::getSelfBookUnitPageList(qint64 bookId,
                                                                                                    qint64 unitId)
{
    // An own-book page list needs the book as well as the unit, and both go in a posted body where
    // the course-book call uses a query.
    return postList<UnitPageInfoBean>(QStringLiteral("selfTextBook/getBookUnitPageList"),
                                      Json{{"unitId", unitId}, {"bookId", bookId}});
}

QCoro::Task<TextbookRepository::List<shared::UnitSentenceInfoBean>>
TextbookRepository::getSelfBookPageSentenceList(qint64 bookId, qint64 pageId, qint64 unitId)
{
    // The parameters run book, page, unit, and all three are qint64: a swapped pair compiles and
    // asks for the wrong page. The order inside the JSON object does not matter.
    return postList<shared::UnitSentenceInfoBean>(QStringLiteral("selfTextBook/getBookPageSentenceList"),
                                                  Json{{"pageId", pageId}, {"unitId", unitId}, {"bookId", bookId}});
}

QCoro::Task<TextbookRepository::Data<BookAddDataBean>>
TextbookRepository::addBookUnitPageData(QString bookId, QString bookName, QString pageName, QString sentenceName,
                                        QString unitName)
{
    // bookId is text like the other four, so book 12 goes out as "12", while the calls below send
    // it as the number 12. toStdString encodes as UTF-8, which keeps Chinese names intact in the
    // JSON.
    return postData<BookAddDataBean>(QStringLiteral("userSelfTextBook/addBookUnitPageData"),
                                     Json{{"bookId", bookId.toStdString()},
                                          {"bookName", bookName.toStdString()},
                                          {"pageName", pageName.toStdString()},
                                          {"sentenceName", sentenceName.toStdString()},
                                          {"unitName", unitName.toStdString()}});
}

QCoro::Task<TextbookRepository::Data<NewBookNameBean>> TextbookRepository::getNewName()
{
    return getData<NewBookNameBean>(QStringLiteral("userSelfTextBook/getNewName"));
}

QCoro::Task<core::ResponseBase> TextbookRepository::deleteSentenceByIdOrder(qint64 bookId, qint64 pageId,
                                                                           qint64 showOrder, qint64 unitId)
{
    // The sentence is named by its page and showOrder, not by a sentence id, so the caller must
    // pass the showOrder that belongs to this pageId.
    return postBase(QStringLiteral("userSelfTextBook/deleteSentenceByIdOrder"),
                    Json{{"bookId", bookId}, {"pageId", pageId}, {"showOrder", showOrder}, {"unitId", unitId}});
}

QCoro::Task<core::ResponseBase> TextbookRepository::topSelfTextBookPageSentence(qint64 pageId, qint64 showOrder,
                                                                               int type)
{
    // Moving the sentence at showOrder 3 one place up sends showOrder 3 with type 1: the body
    // holds its current order, not the target. Other type values are not filtered here.
    return postBase(QStringLiteral("userSelfTextBook/topSelfTextBookPageSentence"),
                    Json{{"pageId", pageId}, {"showOrder", showOrder}, {"type", type}});
}

QCoro::Task<core::ResponseBase> TextbookRepository::updateSelfTextBookPageSentence(QString nameCn, QString nameEn,
                                                                                  qint64 pageId, qint64 showOrder)
{
    // Both texts are sent on every call, so to change just one, pass the other with its present
    // wording. The Chinese text comes first in the parameter list; swapping the two compiles
    // without a warning.
    return postBase(QStringLiteral("userSelfTextBook/updateSelfTextBookPageSentence"),
                    Json{{"nameCn", nameCn.toStdString()},
                         {"nameEn", nameEn.toStdString()},
                         {"pageId", pageId},
                         {"showOrder", showOrder}});
}

} // namespace movra::features::sentence
