#pragma once

// The store's client of the API: the goods, the growth tasks, the daily
// check-in, the outfits and the record pages, one request per operation.
// Nothing is caught, retried or cached: ResponseError for a failing code
// or missing data, JsonTypeError for a reply that is not an object or a
// value of the wrong kind (naming its place), transport errors as the
// client raises them. A list reply without data is the empty list. Get it
// from storeRepositoryProvider.
//
// The comments give each body's keys in the order sent; "POST without
// body" hands the client none (the signer sends {} with the domain id).
// The signer leaves null members off the wire.

#include "features/store/data/models/store_beans.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::store {

class StoreRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;
    template <class T>
    using List = core::ListResponse<T>;

    // The page size of both record pages.
    static constexpr qint64 kRecordPageSize = 30;

    explicit StoreRepository(std::shared_ptr<platform::HttpClient> client);
    ~StoreRepository() override;

    // GET: the finished tasks whose coins wait to be claimed.
    virtual QCoro::Task<List<TaskBean>> claimTaskList();
    // GET
    virtual QCoro::Task<Data<IndexGoodsBean>> getIndexGoodsList();
    // POST without body.
    virtual QCoro::Task<Data<UserGoodsBean>> getUserGoodsIndex();
    // POST without body.
    virtual QCoro::Task<List<DressKindBean>> getChangeDressKindList();
    // {kindId}
    virtual QCoro::Task<List<DressItemBean>> getUserDressList(qint64 kindId);
    // {dressList}: the objects as the caller builds them ([] for none).
    virtual QCoro::Task<core::ResponseBase> upUserDressList(std::vector<platform::Json> dressList);
    // {avatarUrl}: the address, or null.
    virtual QCoro::Task<core::ResponseBase> updateUser(std::optional<QString> avatarUrl);
    // GET
    virtual QCoro::Task<Data<UserCheckInResultBean>> loadUserDailyData();
    // GET that checks in: call it from a tap only, never from a provider
    // that a retry policy builds again.
    virtual QCoro::Task<core::ResponseBase> userCheckInDaily();
    // {taskId}: a task that is not a daily one.
    virtual QCoro::Task<core::ResponseBase> finishTask(qint64 taskId);
    // {taskId}: a daily task.
    virtual QCoro::Task<core::ResponseBase> finishTaskDaily(qint64 taskId);
    // GET: the mall's kinds with their goods.
    virtual QCoro::Task<List<KindGoodsBean>> getKindGoodsList();
    // {goodsId}: buys with gold coins.
    virtual QCoro::Task<core::ResponseBase> userPayGoods(qint64 goodsId);
    // POST without body: the exchange rules as HTML.
    virtual QCoro::Task<Data<DisclaimerDataBean>> getGoodsRules();
    // POST without body: the physical-prize contact.
    virtual QCoro::Task<Data<GoodsVtCodeBean>> getGoodsAddVtData();
    // {page (1-based), pageSize: 30}
    virtual QCoro::Task<Data<GoodsRecordPageBean>> getUserGoodsRecord(qint64 page);
    // {page (1-based), pageSize: 30}
    virtual QCoro::Task<Data<GoldCoinPageBean>> getUserGoldCoinRecord(qint64 page);

private:
    template <class T>
    QCoro::Task<Data<T>> postDataWithoutBody(QString path) const;
    template <class T>
    QCoro::Task<List<T>> postListWithoutBody(QString path) const;
    QCoro::Task<core::ResponseBase> getBase(QString path) const;
};

// Kept for the run; a new repository for every new API client.
inline const platform::Provider<std::shared_ptr<StoreRepository>> storeRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<StoreRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "storeRepositoryProvider"}};

// The goods rules, kept for the run once loaded; refresh it to load again.
extern const platform::FutureProvider<DisclaimerDataBean> storeGoodsRulesProvider;

} // namespace movra::features::store
