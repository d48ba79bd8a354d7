/*
 * Turns each store operation into an HTTP request and a typed reply. An operation picks a path, a
 * body and a helper; the helper sends the request, awaits the JSON envelope and parses it as a
 * bare result, one data object or a list. Operations hand back the helper's task directly, so a
 * failure surfaces where the caller awaits it. The class adds no fields of its own, and its calls
 * need no order among themselves. The provider at the end loads the goods rules through the shared
 * repository.
 */
#include "features/store/data/repositories/store_repository.h"

namespace movra::features::store {

using platform::Json;

StoreRepository::StoreRepository(std::shared_ptr<platform::HttpClient> client)
{
    // The request helpers in the base class send through this client, so it is set before any
    // operation can run.
    setClient(std::move(client));
}

StoreRepository::~StoreRepository() = default;

// Takes the path by value so that it lives in the coroutine frame and does not depend on the
// caller's argument. The template can stay in this source file because it is private and used only
// by the operations below.
template <class T>
QCoro::Task<StoreRepository::Data<T>> StoreRepository::postDataWithoutBody(QString path) const
{
    Json envelope = co_await postWithoutBody(std::move(path));
    co_return Data<T>::fromJson(envelope);
}

template <class T>
QCoro::Task<StoreRepository::List<T>> StoreRepository::postListWithoutBody(QString path) const
{
    Json envelope = co_await postWithoutBody(std::move(path));
    co_return List<T>::fromJson(envelope);
}

// For a GET whose reply matters only as success or failure: the envelope is read as a ResponseBase
// and no data is parsed.
QCoro::Task<core::ResponseBase> StoreRepository::getBase(QString path) const
{
    const Json envelope = co_await getObject(std::move(path));
    co_return core::ResponseBase::fromJson(envelope);
}

QCoro::Task<StoreRepository::List<TaskBean>> StoreRepository::claimTaskList()
{
    return getList<TaskBean>(QStringLiteral("goods-info/claimTaskList"));
}

QCoro::Task<StoreRepository::Data<IndexGoodsBean>> StoreRepository::getIndexGoodsList()
{
    return getData<IndexGoodsBean>(QStringLiteral("goods-info/getIndexGoodsList"));
}

QCoro::Task<StoreRepository::Data<UserGoodsBean>> StoreRepository::getUserGoodsIndex()
{
    return postDataWithoutBody<UserGoodsBean>(QStringLiteral("goods-info/getUserGoodsIndex"));
}

QCoro::Task<StoreRepository::List<DressKindBean>> StoreRepository::getChangeDressKindList()
{
    return postListWithoutBody<DressKindBean>(QStringLiteral("goods-info/getChangeDressKindList"));
}

QCoro::Task<StoreRepository::List<DressItemBean>> StoreRepository::getUserDressList(qint64 kindId)
{
    return postList<DressItemBean>(QStringLiteral("goods-info/getUserDressList"), Json{{"kindId", kindId}});
}

QCoro::Task<core::ResponseBase> StoreRepository::upUserDressList(std::vector<Json> dressList)
{
    // Starting from an explicit array keeps an empty dressList an array in the body.
    Json list = Json::array();
    // The vector was passed by value, so its objects can be moved into the body instead of copied.
    for (Json &item : dressList)
        list.push_back(std::move(item));
    return postBase(QStringLiteral("goods-info/upUserDressList"), Json{{"dressList", std::move(list)}});
}

QCoro::Task<core::ResponseBase> StoreRepository::updateUser(std::optional<QString> avatarUrl)
{
    // An absent address becomes null, which the signer drops, so the body then carries no
    // avatarUrl. A present but empty string is still sent as "".
    return postBase(QStringLiteral("user/update"),
                    Json{{"avatarUrl", avatarUrl ? Json(avatarUrl->toStdString()) : Json(nullptr)}});
}

QCoro::Task<StoreRepository::Data<UserCheckInResultBean>> StoreRepository::loadUserDailyData()
{
    return getData<UserCheckInResultBean>(QStringLiteral("user-task/loadUserDailyData"));
}

QCoro::Task<core::ResponseBase> StoreRepository::userCheckInDaily()
{
    return getBase(QStringLiteral("user-task/userCheckInDaily"));
}

QCoro::Task<core::ResponseBase> StoreRepository::finishTask(qint64 taskId)
{
    return postBase(QStringLiteral("goods-info/finishTask"), Json{{"taskId", taskId}});
}

// Same body as finishTask but another path. Nothing here checks the task's type, so the caller
// must choose between the two.
QCoro::Task<core::ResponseBase> StoreRepository::finishTaskDaily(qint64 taskId)
{
    return postBase(QStringLiteral("goods-info/finishTaskDaily"), Json{{"taskId", taskId}});
}

QCoro::Task<StoreRepository::List<KindGoodsBean>> StoreRepository::getKindGoodsList()
{
    return getList<KindGoodsBean>(QStringLiteral("goods-info/getKindGoodsList"));
}

QCoro::Task<core::ResponseBase> StoreRepository::userPayGoods(qint64 goodsId)
{
    return postBase(QStringLiteral("goods-info/userPayGoods"), Json{{"goodsId", goodsId}});
}

QCoro::Task<StoreRepository::Data<DisclaimerDataBean>> StoreRepository::getGoodsRules()
{
    return postDataWithoutBody<DisclaimerDataBean>(QStringLiteral("goods-info/getGoodsRules"));
}

QCoro::Task<StoreRepository::Data<GoodsVtCodeBean>> StoreRepository::getGoodsAddVtData()
{
    return postDataWithoutBody<GoodsVtCodeBean>(QStringLiteral("user/getGoodsAddVtData"));
}

// The page number is passed on unchecked. Page 2 sends {page: 2, pageSize: 30}, which asks for
// records 31 to 60.
QCoro::Task<StoreRepository::Data<GoodsRecordPageBean>> StoreRepository::getUserGoodsRecord(qint64 page)
{
    return postData<GoodsRecordPageBean>(QStringLiteral("goods-info/getUserGoodsRecord"),
                                         Json{{"page", page}, {"pageSize", kRecordPageSize}});
}

QCoro::Task<StoreRepository::Data<GoldCoinPageBean>> StoreRepository::getUserGoldCoinRecord(qint64 page)
{
    return postData<GoldCoinPageBean>(QStringLiteral("goods-info/getUserGoldCoinRecord"),
                                      Json{{"page", page}, {"pageSize", kRecordPageSize}});
}

const platform::FutureProvider<DisclaimerDataBean> storeGoodsRulesProvider{
    [](platform::Ref &ref) -> QCoro::Task<DisclaimerDataBean> {
        // read does not subscribe, so a later repository does not reload rules already loaded. The
        // shared pointer keeps this one alive across the await.
        const std::shared_ptr<StoreRepository> repository = ref.read(storeRepositoryProvider);
        auto rules = co_await repository->getGoodsRules();
        // Only the payload is kept; a failing code or missing data has already thrown at the await
        // above.
        co_return std::move(rules.data);
    },
    {.name = "storeGoodsRulesProvider"}};

} // namespace movra::features::store
