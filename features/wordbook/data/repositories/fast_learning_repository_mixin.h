#pragma once

// Fast learning: the cards of each word source, the end-of-exercise status
// maps, and the study-record writes of the learning-progress service
// (learned, reviewed, studied under the plan and wrong words; success means
// only a success code). A text studyDay is the route's reviewDay as it came.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace movra::features::wordbook {

// Word id to its marks at the end of an exercise.
using FastQuestionsEndMap = std::map<qint64, FastQuestionsEndBean>;

// An end-map request for a word source that has none.
class UnsupportedExerciseSourceError : public std::logic_error
{
public:
    explicit UnsupportedExerciseSourceError(qint64 selectType);
};

// The exercise's parameters that the end-map requests take, named like
// their keys; selectType is the word source's wire value.
struct FastQuestionsEndParams
{
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 courseId = 0;
    qint64 frequencyNumType = 0;
    qint64 frequencyType = 0;
    QString studyDay;
    qint64 selectType = 0;
    qint64 unitId = 0;
    qint64 wordsType = 0;
};

class FastLearningRepositoryMixin : public virtual WordBookApi
{
public:
    using Cards = core::ListResponse<FastQuestionsBean>;
    using EndMap = core::DataResponse<FastQuestionsEndMap>;

    // GET ?wordsType
    virtual QCoro::Task<Cards> getUserStudyFastQuestionsList(qint64 wordsType);
    // GET
    virtual QCoro::Task<Cards> getUserMasterFastQuestionsList();
    // GET ?spellFlg=1&useOptions=0&splitFlag=1&bookId
    virtual QCoro::Task<Cards> sceneBookFastQuestionsList(qint64 bookId);
    // {bookId, wordsType, spellFlg: 1, useOptions: 0, splitFlag: 1}
    virtual QCoro::Task<Cards> userBookStudyFastQuestionsList(qint64 bookId, qint64 wordsType);
    // {bookId, wordsType, frequencyNumType, frequencyType}
    virtual QCoro::Task<Cards> bookWordExamFastQuestionsList(qint64 bookId, qint64 wordsType, qint64 frequencyNumType,
                                                             qint64 frequencyType);
    // GET ?spellFlg=1&useOptions=0&splitFlag=1&wordsType
    virtual QCoro::Task<Cards> userWrongFastQuestionsList(qint64 wordsType);
    // {bookId, studyDay (a text), bookType, spellFlg: 1, useOptions: 0, splitFlag: 1}
    virtual QCoro::Task<Cards> userPlanReviewFastQuestionsList(qint64 bookId, QString studyDay, qint64 bookType);
    // {bookId, bookType, spellFlg: 1, useOptions: 0, splitFlag: 1}
    virtual QCoro::Task<Cards> userBookPlanFastQuestionsList(qint64 bookId, qint64 bookType);
    // {bookId, studyDay (a text), spellFlg: 1, useOptions: 0, splitFlag: 1}
    virtual QCoro::Task<Cards> userReviewFastQuestionsList(qint64 bookId, QString studyDay);
    // {bookId, unitId, spellFlg: 1, useOptions: 0, splitFlag: 1}
    virtual QCoro::Task<Cards> userSelfBookFastQuestionsList(qint64 bookId, qint64 unitId);
    // GET ?spellFlg=1&useOptions=0&splitFlag=1&wordsType
    virtual QCoro::Task<Cards> getUserCollectFastQuestionsList(qint64 wordsType);
    // {bookId, wordsType, courseId}
    virtual QCoro::Task<Cards> getBookUnitFastQuestionsList(qint64 bookId, qint64 wordsType, qint64 courseId);

    // The marks of the exercise's words, from the source's own request
    // chosen by selectType. A source without one (scene among them) throws
    // UnsupportedExerciseSourceError before anything is sent. A data key
    // that is not a decimal integer fails the whole map (JsonTypeError).
    virtual QCoro::Task<EndMap> fetchFastQuestionsEndIdMap(FastQuestionsEndParams params);
    // The same for checked words: {wordsBasicIdList}
    virtual QCoro::Task<EndMap> selectWordsEndIdMap(std::vector<qint64> wordsBasicIdList);

    // {wordsBasicIdList}
    virtual QCoro::Task<core::ResponseBase> addLearnWord(std::vector<qint64> wordsBasicIdList);
    // {studyDay (only when given), wordsBasicIdList}
    virtual QCoro::Task<core::ResponseBase> addReviewedWord(std::vector<qint64> wordsBasicIdList,
                                                            std::optional<qint64> studyDay = std::nullopt);
    // {bookId, bookType, wordsBasicIdList}
    virtual QCoro::Task<core::ResponseBase> addBookPlanIdList(qint64 bookId, qint64 bookType,
                                                              std::vector<qint64> wordsBasicIdList);
    // {wordsBasicIdList}
    virtual QCoro::Task<core::ResponseBase> addUserWrongWord(std::vector<qint64> wordsBasicIdList);

    // The map of an end-map reply's data object.
    static FastQuestionsEndMap readFastQuestionsEndMap(const platform::Json &data);

private:
    QCoro::Task<EndMap> postEndMap(QString path, platform::Json body) const;
    QCoro::Task<EndMap> getEndMap(QString path, platform::QueryParams query) const;
};

} // namespace movra::features::wordbook
