#include "features/wordbook/data/repositories/fast_learning_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addLearnWord(std::vector<qint64> wordsBasicIdList)
{
    return postBase(QStringLiteral("userDailyLearn/addLearnWord"),
                    Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addReviewedWord(std::vector<qint64> wordsBasicIdList,
                                                                             std::optional<qint64> studyDay)
{
    Json body = Json::object();
    if (studyDay)
        body["studyDay"] = *studyDay;
    body["wordsBasicIdList"] = wordIdArray(wordsBasicIdList);
    return postBase(QStringLiteral("userDailyLearn/addReviewedWord"), std::move(body));
}

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addBookPlanIdList(qint64 bookId, qint64 bookType,
                                                                               std::vector<qint64> wordsBasicIdList)
{
    return postBase(QStringLiteral("userBookPlan/addBookPlanIdList"),
                    Json{{"bookId", bookId}, {"bookType", bookType}, {"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

QCoro::Task<core::ResponseBase> FastLearningRepositoryMixin::addUserWrongWord(std::vector<qint64> wordsBasicIdList)
{
    return postBase(QStringLiteral("userWrongWord/addUserWrongWord"),
                    Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}});
}

} // namespace movra::features::wordbook
