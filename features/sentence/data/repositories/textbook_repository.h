#pragma once

// The API client of self-made textbook texts: the pages of a unit, the
// sentences of a page, adding sentences to a (new) book, and deleting,
// moving and changing one sentence. Each call sends one request and
// converts its envelope; nothing is caught, retried or cached (ResponseError
// for a failing code or missing data, JsonTypeError for a reply that is not
// an object or a value of the wrong kind). Get it from
// textbookRepositoryProvider.

#include "features/sentence/data/models/textbook_beans.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "shared/models/unit_sentence_info_bean.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::features::sentence {

class TextbookRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;
    template <class T>
    using List = core::ListResponse<T>;

    explicit TextbookRepository(std::shared_ptr<platform::HttpClient> client);
    ~TextbookRepository() override;

    virtual QCoro::Task<List<UnitPageInfoBean>> getSelfBookUnitPageList(qint64 bookId, qint64 unitId);
    virtual QCoro::Task<List<shared::UnitSentenceInfoBean>> getSelfBookPageSentenceList(qint64 bookId, qint64 pageId,
                                                                                        qint64 unitId);
    // All five are sent as JSON strings.
    virtual QCoro::Task<Data<BookAddDataBean>> addBookUnitPageData(QString bookId, QString bookName, QString pageName,
                                                                   QString sentenceName, QString unitName);
    // GET, no query.
    virtual QCoro::Task<Data<NewBookNameBean>> getNewName();
    virtual QCoro::Task<core::ResponseBase> deleteSentenceByIdOrder(qint64 bookId, qint64 pageId, qint64 showOrder,
                                                                    qint64 unitId);
    // type 1 moves the sentence one place up, 2 one place down.
    virtual QCoro::Task<core::ResponseBase> topSelfTextBookPageSentence(qint64 pageId, qint64 showOrder, int type);
    virtual QCoro::Task<core::ResponseBase> updateSelfTextBookPageSentence(QString nameCn, QString nameEn,
                                                                           qint64 pageId, qint64 showOrder);
};

// A new repository for every new API client; gone with its last reader.
inline const platform::Provider<std::shared_ptr<TextbookRepository>> textbookRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<TextbookRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.autoDispose = true, .name = "textbookRepositoryProvider"}};

} // namespace movra::features::sentence
