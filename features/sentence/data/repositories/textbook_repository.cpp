#include "features/sentence/data/repositories/textbook_repository.h"

namespace movra::features::sentence {

using platform::Json;

TextbookRepository::TextbookRepository(std::shared_ptr<platform::HttpClient> client)
{
    setClient(std::move(client));
}

TextbookRepository::~TextbookRepository() = default;

QCoro::Task<TextbookRepository::List<UnitPageInfoBean>> TextbookRepository::getSelfBookUnitPageList(qint64 bookId,
                                                                                                    qint64 unitId)
{
    return postList<UnitPageInfoBean>(QStringLiteral("selfTextBook/getBookUnitPageList"),
                                      Json{{"unitId", unitId}, {"bookId", bookId}});
}

QCoro::Task<TextbookRepository::List<shared::UnitSentenceInfoBean>>
TextbookRepository::getSelfBookPageSentenceList(qint64 bookId, qint64 pageId, qint64 unitId)
{
    return postList<shared::UnitSentenceInfoBean>(QStringLiteral("selfTextBook/getBookPageSentenceList"),
                                                  Json{{"pageId", pageId}, {"unitId", unitId}, {"bookId", bookId}});
}

QCoro::Task<TextbookRepository::Data<BookAddDataBean>>
TextbookRepository::addBookUnitPageData(QString bookId, QString bookName, QString pageName, QString sentenceName,
                                        QString unitName)
{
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
    return postBase(QStringLiteral("userSelfTextBook/deleteSentenceByIdOrder"),
                    Json{{"bookId", bookId}, {"pageId", pageId}, {"showOrder", showOrder}, {"unitId", unitId}});
}

QCoro::Task<core::ResponseBase> TextbookRepository::topSelfTextBookPageSentence(qint64 pageId, qint64 showOrder,
                                                                               int type)
{
    return postBase(QStringLiteral("userSelfTextBook/topSelfTextBookPageSentence"),
                    Json{{"pageId", pageId}, {"showOrder", showOrder}, {"type", type}});
}

QCoro::Task<core::ResponseBase> TextbookRepository::updateSelfTextBookPageSentence(QString nameCn, QString nameEn,
                                                                                  qint64 pageId, qint64 showOrder)
{
    return postBase(QStringLiteral("userSelfTextBook/updateSelfTextBookPageSentence"),
                    Json{{"nameCn", nameCn.toStdString()},
                         {"nameEn", nameEn.toStdString()},
                         {"pageId", pageId},
                         {"showOrder", showOrder}});
}

} // namespace movra::features::sentence
