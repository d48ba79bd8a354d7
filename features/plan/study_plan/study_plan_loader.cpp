/*
 * Turns the plan repository's replies into study plan state and stored word lists. A request that
 * names a book first goes through bookParams, so a missing or non-positive id throws before
 * anything is sent. loadHomeData merges four parallel replies into the state it was given, while
 * the two cache methods hand their lists to PlanStorage. Only loadPlanSetting swallows failures;
 * the other loaders let them reach the awaiting caller.
 */
#include "features/plan/study_plan/study_plan_loader.h"

#include "features/plan/data/stores/plan_storage.h"

#include "core/logger/app_log.h"
#include "platform/async/wait_all.h"
#include "platform/state/provider.h"

namespace movra::features::plan::study_plan {

namespace {

constexpr qint64 kPlanPageSize = 15;

} // namespace

// Only the reference is kept, so the Ref must outlive the loader.
StudyPlanLoader::StudyPlanLoader(const platform::Ref &ref) : ref_(ref) {}

std::shared_ptr<PlanRepository> StudyPlanLoader::repository() const
{
    return ref_.read(planRepositoryProvider);
}

// Zero and negative ids are refused like absent ones: 7 returns 7, while 0 throws with the name in
// the message.
qint64 StudyPlanLoader::requiredPositiveId(const std::optional<qint64> &value, const char *name)
{
    if (value && *value > 0)
        return *value;
    throw std::logic_error(QStringLiteral("计划词书缺少有效的必传参数：%1").arg(QLatin1String(name)).toStdString());
}

PlanBookBaseParams StudyPlanLoader::bookParams(const PlanTextbookEnglishBean &book)
{
    const qint64 bookId = requiredPositiveId(book.autoId, "bookId");
    const qint64 bookType = requiredPositiveId(book.stageType, "bookType");
    return {.bookId = bookId, .bookType = bookType};
}

QCoro::Task<std::optional<PlanTextbookEnglishBean>> StudyPlanLoader::loadSelectBook()
{
    auto fetching = repository()->getBookPlanStageDataList();
    const auto reply = co_await std::move(fetching);
    co_return reply.data.textbookEnglish;
}

QCoro::Task<StudyPlanState> StudyPlanLoader::loadHomeData(StudyPlanState state)
{
    if (!state.selectBook)
        co_return state;
    const PlanBookBaseParams book = bookParams(*state.selectBook);
    // Held in the coroutine frame, so the repository stays alive until the four replies are in.
    const auto repo = repository();
    // QCoro tasks start at once: all four are on the wire before the first wait.
    auto counts = repo->getHomeBookInfo(book);
    auto today = repo->homeTodayBookInfo(book);
    auto review = repo->getTodayBookPlanReview({.bookId = book.bookId, .bookType = book.bookType});
    auto report = repo->bookPlanStudyIndex({.bookId = book.bookId, .bookType = book.bookType});

    auto settling = platform::waitAll(std::move(counts), std::move(today), std::move(review), std::move(report));
    auto [countsReply, todayReply, reviewReply, reportReply] = co_await std::move(settling);
    // Past this line all four outcomes hold values, so value() below cannot fail. The state is
    // written only from here on, so one failed request never leaves it half updated.
    platform::throwIfAnyFailedAs("计划首页数据加载失败", countsReply, todayReply, reviewReply, reportReply);
    state.homeLearnData = countsReply.value().data;
    state.planData = todayReply.value().data;
    state.planReviewData = reviewReply.value().data;
    state.reportList = std::move(reportReply.value().data);
    co_return state;
}

QCoro::Task<std::optional<PlanSettingInfoBean>> StudyPlanLoader::loadPlanSetting(PlanTextbookEnglishBean book)
{
    try {
        // Inside the try, so a book with unusable ids also ends as a logged failure and an empty
        // result.
        const PlanBookBaseParams params = bookParams(book);
        auto fetching = repository()->selectBookSettingInfo(params);
        const auto reply = co_await std::move(fetching);
        co_return reply.data;
    } catch (...) {
        core::AppLog::operationFailed("StudyPlanLoader", "loadPlanSetting", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<void> StudyPlanLoader::cachePlanStudyList(PlanTextbookEnglishBean book)
{
    const PlanBookBaseParams params = bookParams(book);
    auto fetching = repository()->userBookPlanListByPage(
        {.bookId = params.bookId, .bookType = params.bookType, .pageSize = kPlanPageSize, .pageNo = 1, .lastDataId = 0});
    const auto reply = co_await std::move(fetching);
    // A reply without a list is stored as an empty one instead of skipping the write.
    PlanStorage::setStudyList(reply.data.dataBeans.value_or(std::vector<PlanUserBookPlanBean>{}));
}

QCoro::Task<bool> StudyPlanLoader::cachePlanReviewList(PlanTextbookEnglishBean book)
{
    const PlanBookBaseParams params = bookParams(book);
    auto fetching = repository()->getToPlanReviewDateInfo({.bookId = params.bookId, .bookType = params.bookType});
    const auto reply = co_await std::move(fetching);
    // Written before the days are looked at, so the list is stored even when the result is false.
    PlanStorage::setReviewList(reply.data.reviewList);
    co_return reply.data.dateBeans && !reply.data.dateBeans->empty();
}

} // namespace movra::features::plan::study_plan
