#pragma once

// The PK games' client of the API: one operation per "user-pk/" path, each
// sending one request and converting its envelope. Nothing is caught,
// retried or cached: ResponseError for a failing code or missing data,
// JsonTypeError for a reply that is not an object or a value of the wrong
// kind (naming its place), transport errors as the client raises them. Get
// it from gameRepositoryProvider.
//
// The comments give each body's keys in the order sent. The request signer
// leaves null members off the wire; the bodies handed to the client keep
// them.

#include "features/game/data/models/game_pk_beans.h"

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::game {

using wordbook::DisclaimerDataBean;

class GameRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;
    template <class T>
    using List = core::ListResponse<T>;

    explicit GameRepository(std::shared_ptr<platform::HttpClient> client);
    ~GameRepository() override;

    // {gameType, grade, rank, userId}
    virtual QCoro::Task<Data<UserPkRecordResultBean>> matchUserPk(qint64 gameType, qint64 grade, qint64 rank,
                                                                  qint64 userId);
    // {gameType, grade, rank, winOrLose, seasonGradeId, userPkJsonList (the
    // answer records, or null), wrongWordsId}
    virtual QCoro::Task<Data<SysDictionaryBean>>
    saveUserPkRecord(qint64 gameType, qint64 grade, qint64 rank, qint64 seasonGradeId,
                     std::optional<std::vector<platform::Json>> userPkJsonList, qint64 winOrLose,
                     QString wrongWordsId);
    // {grade}: the id, or null
    virtual QCoro::Task<Data<SysDictionaryBean>> loadUserPkInfo(std::optional<qint64> grade = std::nullopt);
    // POST without body.
    virtual QCoro::Task<Data<PkCountResultBean>> getUserDayPk();
    // POST without body; every list form.
    virtual QCoro::Task<List<PkGradeResultBean>> getPkGrade();
    // POST without body.
    virtual QCoro::Task<Data<DisclaimerDataBean>> getPkRules();
    // GET
    virtual QCoro::Task<Data<PkRankBean>> getWeekPkRank();
    // GET
    virtual QCoro::Task<Data<PkRankBean>> getMonthPkRank();
    // GET
    virtual QCoro::Task<Data<UserPkPropsBean>> loadUserPkProps();
    // {goodsId}
    virtual QCoro::Task<core::ResponseBase> usePkProps(qint64 goodsId);

private:
    template <class T>
    QCoro::Task<Data<T>> postDataWithoutBody(QString path) const;
};

// A new repository for every new API client.
inline const platform::Provider<std::shared_ptr<GameRepository>> gameRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<GameRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "gameRepositoryProvider"}};

} // namespace movra::features::game
