#pragma once

// The study plan's client of the API: one operation per endpoint of the plan
// families (userBookPlan/, userBookPlanUnit/, userBookPlanReview/), the plan
// book history (userSelfBookV2/) and the review kind of a day. Each sends
// its body and converts the envelope; nothing is caught, retried or cached
// (ResponseError for a failing code or missing data, JsonTypeError for a
// reply that is not an object or a value of the wrong kind). Get it from
// planRepositoryProvider.
//
// The wordbook repository has its own copies of five of these paths for the
// home, the textbook selection and the reviews.

#include "features/plan/data/models/plan_beans.h"
#include "features/plan/data/models/plan_params.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::features::plan {

class PlanRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;
    template <class T>
    using List = core::ListResponse<T>;

    explicit PlanRepository(std::shared_ptr<platform::HttpClient> client);
    ~PlanRepository() override;

    // GET, no query.
    virtual QCoro::Task<Data<PlanBookStageAllBean>> getBookPlanStageDataList();
    virtual QCoro::Task<Data<PlanHomeLearnDataBean>> getHomeBookInfo(PlanBookBaseParams params);
    virtual QCoro::Task<Data<PlanHomeBookInfoBean>> homeTodayBookInfo(PlanBookBaseParams params);
    virtual QCoro::Task<Data<PlanHomeReviewBean>> getTodayBookPlanReview(PlanReviewDateParams params);
    virtual QCoro::Task<List<PlanBookPlanStudyTimeIndexBean>> bookPlanStudyIndex(PlanStudyBaseParams params);
    virtual QCoro::Task<Data<PlanSettingInfoBean>> selectBookSettingInfo(PlanBookBaseParams params);
    virtual QCoro::Task<core::ResponseBase> operateBookPlanInfo(PlanOperateBookInfoParams params);
    virtual QCoro::Task<core::ResponseBase> resetBookPlanInfo(PlanBookBaseParams params);
    virtual QCoro::Task<Data<PlanUserBookPlanListBean>> userBookPlanListByPage(PlanUserBookPlanParams params);
    virtual QCoro::Task<Data<PlanUserBookPlanStudyIdBean>> userBookPlanStudyIdList(PlanBookBaseParams params);
    virtual QCoro::Task<Data<PlanToReviewDateInfoBean>> getToPlanReviewDateInfo(PlanReviewDateParams params);
    virtual QCoro::Task<Data<PlanReviewDateListBean>> getPlanReviewDateList(PlanReviewDateParams params);
    virtual QCoro::Task<Data<PlanReviewListBean>> getPlanReviewList(PlanReviewParams params);
    virtual QCoro::Task<Data<PlanBookPlanReviewedIdBean>> getBookPlanReviewedIdList(PlanReviewedIdListParams params);
    // data is a bare JSON number, cut to its integer part (null: ResponseError,
    // any other kind: JsonTypeError).
    virtual QCoro::Task<Data<qint64>> getReviewType(PlanCalendarStudyParams params);
    virtual QCoro::Task<core::ResponseBase> addBookPlanStudyTime(PlanStudyTimeParams params);
    virtual QCoro::Task<core::ResponseBase> addChoice(PlanStudyBaseParams params);
    virtual QCoro::Task<Data<PlanUserHistorySelfBookResultBean>>
    loadUserHistorySelfBook(PlanBookStudyHistoryParams params);
    virtual QCoro::Task<List<PlanHomeLearnDataBean>> loadUserHistorySelfBookProgress(PlanBookStudyHistoryParams params);
    virtual QCoro::Task<core::ResponseBase> delUserHistorySelfBookRecord(PlanBookBaseParams params);
};

// A new repository for every new API client; gone with its last reader.
inline const platform::Provider<std::shared_ptr<PlanRepository>> planRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<PlanRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.autoDispose = true, .name = "planRepositoryProvider"}};

} // namespace movra::features::plan
