#include "features/wordbook/data/repositories/custom_wordbook_detail_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;

QCoro::Task<core::DataResponse<UserCollectWordListBean>>
CustomWordbookDetailRepositoryMixin::getCollectWordsListV2(qint64 lastCollectId, qint64 wordsType)
{
    return postData<UserCollectWordListBean>(
        QStringLiteral("userCollectWordV2/userCollectWordList"),
        Json{{"lastCollectId", lastCollectId}, {"wordsType", wordsType}, {"pageSize", 10}});
}

QCoro::Task<core::DataResponse<UserWrongWordListBean>>
CustomWordbookDetailRepositoryMixin::loadUserWrongWordList(qint64 lastWrongId, qint64 wordsType)
{
    return postData<UserWrongWordListBean>(QStringLiteral("userWrongWord/loadUserWrongWordList"),
                                           Json{{"lastWrongId", lastWrongId}, {"wordsType", wordsType}, {"pageSize", 10}});
}

QCoro::Task<core::ResponseBase> CustomWordbookDetailRepositoryMixin::userWordBatchDeletion(std::vector<qint64> idList,
                                                                                           qint64 isAllCheck,
                                                                                           qint64 type)
{
    return postBase(QStringLiteral("userCollectWordV2/userWordBatchDeletion"),
                    Json{{"idList", wordIdArray(idList)}, {"isAllCheck", isAllCheck}, {"type", type}});
}

} // namespace movra::features::wordbook
