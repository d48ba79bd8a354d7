#pragma once

// The API client of textbook texts: the pages of a unit and the sentences
// of a page (textbook paths under unit/, the pupil's own book under
// selfTextBook/; the caller chooses), the dig-word lists, the unit listing
// with sentences, the grammar switch, the articles, adding sentences to a
// (new) book, deleting, moving and changing one sentence, deleting an own
// page, the daily task report and the evaluation of a read sentence. Each
// call sends one request and converts its envelope; nothing is caught,
// retried or cached (ResponseError for a failing code or missing data,
// JsonTypeError for a reply that is not an object or a value of the wrong
// kind). Get it from textbookRepositoryProvider.

#include "features/sentence/data/models/textbook_beans.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "shared/evaluation/voice_evaluation_bean.h"
#include "shared/models/book_unit_info_bean.h"
#include "shared/models/unit_sentence_info_bean.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::shared {
class TextbookUnitGateway;
class VoiceEvaluationGateway;
} // namespace movra::shared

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

    // The daily tasks this area reports.
    static constexpr qint64 kListenTextTaskId = 304;
    static constexpr qint64 kSpeakingSceneTaskId = 305;

    virtual QCoro::Task<List<UnitPageInfoBean>> getBookUnitPageList(qint64 unitId);
    virtual QCoro::Task<List<shared::UnitSentenceInfoBean>> getBookPageSentenceList(qint64 pageId);
    virtual QCoro::Task<Data<UnitSentenceDigWordsResultBean>> getUnitSentenceDigWords(qint64 pageId);
    virtual QCoro::Task<Data<UnitSentenceDigWordsResultBean>> getBookPageSentenceDigWords(qint64 pageId);
    virtual QCoro::Task<List<UnitPageAllInfoBean>> getBookUnitPageAllList(qint64 unitId);
    // Any number, its integer part; anything else is a type error.
    virtual QCoro::Task<Data<qint64>> getUnitGrammarStatus(qint64 unitId);
    // On the textbook path for both kinds of book.
    virtual QCoro::Task<Data<shared::BookUnitInfoBean>> getBookUnitInfo(qint64 bookId);
    virtual QCoro::Task<Data<WordWritingArticleBean>> getWordsWritingInfoById(qint64 writeId);
    virtual QCoro::Task<Data<WordWritingArticleBean>> getCourseWordsWritingInfoById(qint64 courseId);
    // Deletes a page of the pupil's own book.
    virtual QCoro::Task<core::ResponseBase> delUserSelfTextBookUnitPage(qint64 pageId);
    virtual QCoro::Task<core::ResponseBase> completeTaskDaily(qint64 taskId);
    // The recording at `path` read as `sentence`.
    virtual QCoro::Task<Data<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString path, QString sentence);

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

private:
    std::unique_ptr<shared::TextbookUnitGateway> units_;
    std::unique_ptr<shared::VoiceEvaluationGateway> evaluation_;
};

// A new repository for every new API client; gone with its last reader.
inline const platform::Provider<std::shared_ptr<TextbookRepository>> textbookRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<TextbookRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.autoDispose = true, .name = "textbookRepositoryProvider"}};

} // namespace movra::features::sentence
