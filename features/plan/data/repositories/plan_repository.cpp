/*
 * Binds each plan operation to one endpoint path and one reply bean, and leaves the exchange
 * itself to the helpers inherited from WordBookApi. The params struct is turned into a JSON body,
 * and the helper picked decides the reply's shape: postData for one bean, postList for a list of
 * beans, postBase where only the outcome matters. Apart from getReviewType, the operations hand
 * back the helper's task directly, so errors reach the caller through that task. The object's only
 * setup is the HTTP client, installed by the constructor before any operation can run.
 */
#include "features/plan/data/repositories/plan_repository.h"

namespace movra::features::plan {

using platform::Json;

PlanRepository::PlanRepository(std::shared_ptr<platform::HttpClient> client)
{
    // The base class holds the client, so it is handed over through its setter; after the move the
    // parameter is empty and must not be used here.
    setClient(std::move(client));
}

PlanRepository::~PlanRepository() = default;

QCoro::Task<PlanRepository::Data<PlanBookStageAllBean>> PlanRepository::getBookPlanStageDataList()
{
    // The one operation without a params struct, hence getData with only a path.
    return getData<PlanBookStageAllBean>(QStringLiteral("userBookPlanUnit/bookPlanStageDataList"));
}

QCoro::Task<PlanRepository::Data<PlanHomeLearnDataBean>> PlanRepository::getHomeBookInfo(PlanBookBaseParams params)
{
    return postData<PlanHomeLearnDataBean>(QStringLiteral("userBookPlanUnit/getHomeBookInfo"), params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanHomeBookInfoBean>> PlanRepository::homeTodayBookInfo(PlanBookBaseParams params)
{
    return postData<PlanHomeBookInfoBean>(QStringLiteral("userBookPlan/homeTodayBookInfo"), params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanHomeReviewBean>>
PlanRepository::getTodayBookPlanReview(PlanReviewDateParams params)
{
    return postData<PlanHomeReviewBean>(QStringLiteral("userBookPlanReview/getTodayBookPlanReview"),
                                        params.toJson());
}

QCoro::Task<PlanRepository::List<PlanBookPlanStudyTimeIndexBean>>
PlanRepository::bookPlanStudyIndex(PlanStudyBaseParams params)
{
    // The payload is read as a list of index beans, which is why the result is List and not Data;
    // the two must be changed together.
    return postList<PlanBookPlanStudyTimeIndexBean>(QStringLiteral("userBookPlanUnit/bookPlanStudyIndex"),
                                                    params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanSettingInfoBean>> PlanRepository::selectBookSettingInfo(PlanBookBaseParams params)
{
    return postData<PlanSettingInfoBean>(QStringLiteral("userBookPlan/selectBookSettingInfo"), params.toJson());
}

QCoro::Task<core::ResponseBase> PlanRepository::operateBookPlanInfo(PlanOperateBookInfoParams params)
{
    // Creating and changing a plan share this endpoint. Only operateType in the body tells them
    // apart (1 or 2), so the caller has to set it correctly.
    return postBase(QStringLiteral("userBookPlan/operateBookPlanInfo"), params.toJson());
}

QCoro::Task<core::ResponseBase> PlanRepository::resetBookPlanInfo(PlanBookBaseParams params)
{
    return postBase(QStringLiteral("userBookPlan/resetBookPlanInfo"), params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanUserBookPlanListBean>>
PlanRepository::userBookPlanListByPage(PlanUserBookPlanParams params)
{
    // Here lastDataId is optional and accompanies pageNo, so a first page can be asked for with
    // pageNo 1 and no last id.
    return postData<PlanUserBookPlanListBean>(QStringLiteral("userBookPlan/userBookPlanListByPage"), params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanUserBookPlanStudyIdBean>>
PlanRepository::userBookPlanStudyIdList(PlanBookBaseParams params)
{
    return postData<PlanUserBookPlanStudyIdBean>(QStringLiteral("userBookPlan/userBookPlanStudyIdList"),
                                                 params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanToReviewDateInfoBean>>
PlanRepository::getToPlanReviewDateInfo(PlanReviewDateParams params)
{
    return postData<PlanToReviewDateInfoBean>(QStringLiteral("userBookPlanReview/getToPlanReviewDateInfo"),
                                              params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanReviewDateListBean>>
PlanRepository::getPlanReviewDateList(PlanReviewDateParams params)
{
    return postData<PlanReviewDateListBean>(QStringLiteral("userBookPlanReview/getPlanReviewDateList"),
                                            params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanReviewListBean>> PlanRepository::getPlanReviewList(PlanReviewParams params)
{
    // Paging differs from userBookPlanListByPage: there is no pageNo, and lastDataId is a plain
    // integer, so a number is sent even for the first page.
    return postData<PlanReviewListBean>(QStringLiteral("userBookPlanReview/getPlanReviewList"), params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanBookPlanReviewedIdBean>>
PlanRepository::getBookPlanReviewedIdList(PlanReviewedIdListParams params)
{
    return postData<PlanBookPlanReviewedIdBean>(QStringLiteral("userBookPlanReview/getBookPlanReviewedIdList"),
                                                params.toJson());
}

QCoro::Task<PlanRepository::Data<qint64>> PlanRepository::getReviewType(PlanCalendarStudyParams params)
{
    // Awaits the whole envelope because the payload is a bare number, not an object a bean could
    // be read from.
    Json envelope = co_await postObject(QStringLiteral("userDailyLearn/getReviewType"), params.toJson());
    // The converter sees only the envelope's data value; 2.7 there would come out as 2.
    co_return Data<qint64>::raw(envelope, [](const Json &data) { return platform::fromJsonValue<qint64>(data); });
}

QCoro::Task<core::ResponseBase> PlanRepository::addBookPlanStudyTime(PlanStudyTimeParams params)
{
    // studyTime goes out unconverted, so a minute and a half must arrive here as 90.
    return postBase(QStringLiteral("userBookPlanUnit/addBookPlanStudyTime"), params.toJson());
}

QCoro::Task<core::ResponseBase> PlanRepository::addChoice(PlanStudyBaseParams params)
{
    return postBase(QStringLiteral("userBookPlanUnit/addChoice"), params.toJson());
}

QCoro::Task<PlanRepository::Data<PlanUserHistorySelfBookResultBean>>
PlanRepository::loadUserHistorySelfBook(PlanBookStudyHistoryParams params)
{
    return postData<PlanUserHistorySelfBookResultBean>(QStringLiteral("userSelfBookV2/loadUserHistorySelfBook"),
                                                       params.toJson());
}

QCoro::Task<PlanRepository::List<PlanHomeLearnDataBean>>
PlanRepository::loadUserHistorySelfBookProgress(PlanBookStudyHistoryParams params)
{
    // Reuses the bean of getHomeBookInfo, one per list entry, so a change to that bean affects
    // both replies. The params type is the one loadUserHistorySelfBook takes, so one page request
    // can serve both calls.
    return postList<PlanHomeLearnDataBean>(QStringLiteral("userSelfBookV2/loadUserHistorySelfBookProgress"),
                                           params.toJson());
}

QCoro::Task<core::ResponseBase> PlanRepository::delUserHistorySelfBookRecord(PlanBookBaseParams params)
{
    return postBase(QStringLiteral("userSelfBookV2/delUserHistorySelfBookRecord"), params.toJson());
}

} // namespace movra::features::plan
