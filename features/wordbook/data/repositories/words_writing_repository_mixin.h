#pragma once

// The word-series articles: a word source's article list, the generation
// limits, the status of a source's article, an article by id or a course's
// sample article, the two generation requests, deletion, and one word list
// per word source. An absent optional goes out as null in a body and as no
// key in a query.

#include "features/wordbook/data/models/words_writing_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

class WordsWritingRepositoryMixin : public virtual WordBookApi
{
public:
    using WordList = core::ListResponse<WordWritingBean>;
    using Article = core::DataResponse<WordWritingArticleBean>;

    // {listType, courseId}
    virtual QCoro::Task<core::ListResponse<WordsWritingListBean>> getWordsWritingList(std::optional<qint64> courseId,
                                                                                      qint64 listType);
    // GET without parameters.
    virtual QCoro::Task<core::DataResponse<WordsWritingConfigBean>> getWordsWritingConfig();
    // WordsWritingInfoParams {listType, courseId}
    virtual QCoro::Task<Article> getWordsWritingInfo(std::optional<qint64> courseId, qint64 listType);
    // GET ?writeId; an absent id is sent without the key.
    virtual QCoro::Task<Article> getWordsWritingInfoById(std::optional<qint64> writeId);
    // GET ?courseId: a course's sample article.
    virtual QCoro::Task<Article> getCourseWordsWritingInfoById(std::optional<qint64> courseId);
    // CreateWordsWritingParams: the first article of a source, a further one.
    virtual QCoro::Task<core::ResponseBase> createWordsWriting(std::optional<qint64> courseId, qint64 listType,
                                                               qint64 theme, qint64 wordLimit,
                                                               std::vector<qint64> wordsId);
    virtual QCoro::Task<core::ResponseBase> createMoreWordsWriting(std::optional<qint64> courseId, qint64 listType,
                                                                   qint64 theme, qint64 wordLimit,
                                                                   std::vector<qint64> wordsId);
    // GET ?writeId. It deletes on a GET (the server's contract): call it only
    // from a tap, never from a provider that a retry policy may run again.
    virtual QCoro::Task<core::ResponseBase> deleteWordsWritingInfoById(qint64 writeId);

    // {bookId, courseId, wordsType}
    virtual QCoro::Task<WordList> getBookUnitWordWritingList(qint64 bookId, qint64 courseId, qint64 wordsType);
    // GET ?wordsType
    virtual QCoro::Task<WordList> getUserCollectWordWritingList(std::optional<qint64> wordsType = std::nullopt);
    // {bookId, unitId}
    virtual QCoro::Task<WordList> userSelfUnitBookWordWritingList(qint64 bookId, qint64 unitId);
    // {bookId, studyDay}
    virtual QCoro::Task<WordList> userReviewWordWritingList(qint64 bookId, qint64 studyDay);
    // {bookId, bookType}
    virtual QCoro::Task<WordList> userBookPlanWordWritingList(qint64 bookId, qint64 bookType);
    // {bookId, bookType, studyDay}
    virtual QCoro::Task<WordList> userPlanReviewWordWritingList(qint64 bookId, qint64 bookType, qint64 studyDay);
    // GET ?wordsType
    virtual QCoro::Task<WordList> userWrongWordWritingList(std::optional<qint64> wordsType = std::nullopt);
    // {bookId, frequencyNumType, frequencyType, wordsType}
    virtual QCoro::Task<WordList> bookWordExamWordWritingList(qint64 bookId, qint64 frequencyNumType,
                                                              qint64 frequencyType, qint64 wordsType);
    // {bookId, wordsType}
    virtual QCoro::Task<WordList> userBookStudyWordWritingList(qint64 bookId, qint64 wordsType);
};

} // namespace movra::features::wordbook
