#pragma once

// The study-record writes of the learning-progress service: learned,
// reviewed, studied under the plan and wrong words. POST with a JSON body;
// success means only a success code.

#include "features/wordbook/data/repositories/word_book_api.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

class FastLearningRepositoryMixin : public virtual WordBookApi
{
public:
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
};

} // namespace movra::features::wordbook
