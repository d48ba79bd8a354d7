/*
 * Maps each PK operation to a path, a JSON body where one is needed, and the type its reply is
 * read into. Sending is left to the inherited helpers: the tasks from postData, getData and
 * postBase are returned as they are, while the bodiless POSTs await the raw envelope and convert
 * it here. PkRecordService::settle() reaches the server through saveUserPkRecord().
 */
#include "features/game/data/repositories/game_repository.h"

namespace movra::features::game {

using platform::Json;

GameRepository::GameRepository(std::shared_ptr<platform::HttpClient> client)
{
    setClient(std::move(client));
}

GameRepository::~GameRepository() = default;

template <class T>
QCoro::Task<GameRepository::Data<T>> GameRepository::postDataWithoutBody(QString path) const
{
    Json envelope = co_await postWithoutBody(std::move(path));
    // Conversion runs after the await, so a failing code or missing data surfaces to whoever
    // awaits this task.
    co_return Data<T>::fromJson(envelope);
}

QCoro::Task<GameRepository::Data<UserPkRecordResultBean>> GameRepository::matchUserPk(qint64 gameType, qint64 grade,
                                                                                     qint64 rank, qint64 userId)
{
    return postData<UserPkRecordResultBean>(
        QStringLiteral("user-pk/matchUserPk"),
        Json{{"gameType", gameType}, {"grade", grade}, {"rank", rank}, {"userId", userId}});
}

// Takes seasonGradeId before winOrLose, while the body sends them the other way round. Both are
// qint64, so swapped arguments would still compile.
QCoro::Task<GameRepository::Data<SysDictionaryBean>>
GameRepository::saveUserPkRecord(qint64 gameType, qint64 grade, qint64 rank, qint64 seasonGradeId,
                                 std::optional<std::vector<Json>> userPkJsonList, qint64 winOrLose,
                                 QString wrongWordsId)
{
    Json records = nullptr;
    if (userPkJsonList) {
        // Starting from an array makes an empty list go out as [], whereas an unset one stays
        // null.
        records = Json::array();
        for (Json &record : *userPkJsonList)
            records.push_back(std::move(record));
    }
    return postData<SysDictionaryBean>(QStringLiteral("user-pk/saveUserPkRecord"),
                                       Json{{"gameType", gameType},
                                            {"grade", grade},
                                            {"rank", rank},
                                            {"winOrLose", winOrLose},
                                            {"seasonGradeId", seasonGradeId},
                                            {"userPkJsonList", std::move(records)},
                                            {"wrongWordsId", wrongWordsId.toStdString()}});
}

QCoro::Task<GameRepository::Data<SysDictionaryBean>> GameRepository::loadUserPkInfo(std::optional<qint64> grade)
{
    // Both branches are wrapped in Json because a qint64 and nullptr have no common type.
    return postData<SysDictionaryBean>(QStringLiteral("user-pk/loadUserPkInfo"),
                                       Json{{"grade", grade ? Json(*grade) : Json(nullptr)}});
}

QCoro::Task<GameRepository::Data<PkCountResultBean>> GameRepository::getUserDayPk()
{
    return postDataWithoutBody<PkCountResultBean>(QStringLiteral("user-pk/getUserDayPk"));
}

QCoro::Task<GameRepository::List<PkGradeResultBean>> GameRepository::getPkGrade()
{
    // Awaited here rather than through postDataWithoutBody(), which converts to Data and not to
    // List.
    Json envelope = co_await postWithoutBody(QStringLiteral("user-pk/getPkGrade"));
    co_return List<PkGradeResultBean>::fromJson(envelope);
}

QCoro::Task<GameRepository::Data<DisclaimerDataBean>> GameRepository::getPkRules()
{
    return postDataWithoutBody<DisclaimerDataBean>(QStringLiteral("user-pk/getPkRules"));
}

QCoro::Task<GameRepository::Data<PkRankBean>> GameRepository::getWeekPkRank()
{
    return getData<PkRankBean>(QStringLiteral("user-pk/getWeekPkRank"));
}

QCoro::Task<GameRepository::Data<PkRankBean>> GameRepository::getMonthPkRank()
{
    return getData<PkRankBean>(QStringLiteral("user-pk/getMonthPkRank"));
}

QCoro::Task<GameRepository::Data<UserPkPropsBean>> GameRepository::loadUserPkProps()
{
    return getData<UserPkPropsBean>(QStringLiteral("user-pk/loadUserPkProps"));
}

QCoro::Task<core::ResponseBase> GameRepository::usePkProps(qint64 goodsId)
{
    // The result is not read into a props bean; the counts held come from loadUserPkProps().
    return postBase(QStringLiteral("user-pk/usePkProps"), Json{{"goodsId", goodsId}});
}

} // namespace movra::features::game
