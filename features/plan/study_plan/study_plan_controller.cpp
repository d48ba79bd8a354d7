/*
 * Loads the study plan page's state and carries out its actions: changing, resetting and
 * refreshing the plan, and preparing study and review lists. build creates the loader and the
 * study timer, then loadAll fetches the selected book and its home data. Later methods read the
 * state through dataState and publish a changed copy with setState. The provider may be gone or
 * the state replaced after any co_await, so methods check again before they write, and each newly
 * loaded plan is also given to the study timer.
 */
#include "features/plan/study_plan/study_plan_controller.h"

#include <stdexcept>

namespace movra::features::plan::study_plan {

namespace {

// Thrown inside a coroutine, the error reaches whoever awaits its task.
[[noreturn]] void failState(const char *text)
{
    throw std::logic_error(text);
}

} // namespace

const platform::AsyncNotifierProvider<StudyPlanController> studyPlanControllerProvider{
    {.autoDispose = true, .name = "studyPlanControllerProvider"}};

QCoro::Task<StudyPlanState> StudyPlanController::build()
{
    // Both members are set before loadAll, which uses them. A rebuild makes a new pair; the old
    // timer sends its count through the disposal callback it registered in create.
    loader_ = std::make_unique<StudyPlanLoader>(ref());
    studyTimer_ = PlanStudyTimer::create(ref(), ref().read(planRepositoryProvider));
    auto loading = loadAll();
    co_return co_await std::move(loading);
}

// Gives null after disposal, while there is no value, and also when an error comes with an earlier
// value. The pointer looks into the current state, so copy what is needed before a setState or a
// co_await.
const StudyPlanState *StudyPlanController::dataState() const
{
    if (!mounted())
        return nullptr;
    const auto &current = state();
    return current.hasValue() && !current.hasError() ? &current.value() : nullptr;
}

PlanBookBaseParams StudyPlanController::checkedBook(const PlanTextbookEnglishBean &book)
{
    // An absent id counts as 0 and is refused like a negative one, so both optionals hold a value
    // when they are read below.
    if (book.autoId.value_or(0) <= 0 || book.stageType.value_or(0) <= 0)
        failState("计划词书缺少有效的词书 ID 或类型");
    return {.bookId = *book.autoId, .bookType = *book.stageType};
}

QCoro::Task<StudyPlanState> StudyPlanController::loadAll()
{
    auto self = retain();
    auto fetchingBook = loader_->loadSelectBook();
    std::optional<PlanTextbookEnglishBean> book = co_await std::move(fetchingBook);
    StudyPlanState state;
    state.selectBook = book;
    // Without a book, or with id 0, the state is returned with no home data and the timer is not
    // started.
    if (!book || book->autoId.value_or(0) == 0)
        co_return state;
    auto fetchingHome = loader_->loadHomeData(std::move(state));
    StudyPlanState loaded = co_await std::move(fetchingHome);
    // A count begun after disposal would have missed the flush that disposal runs, so it is not
    // started then.
    if (mounted())
        studyTimer_->start(loaded);
    co_return loaded;
}

QCoro::Task<std::optional<PlanSettingInfoBean>> StudyPlanController::openPlanSetting()
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        co_return std::nullopt;
    auto loading = loader_->loadPlanSetting(*current->selectBook);
    co_return co_await std::move(loading);
}

// Checks everything before sending, so a bad index or book throws with nothing posted. The state
// is left as it was; refreshAfterPlanSetting brings the new plan into it.
QCoro::Task<void> StudyPlanController::savePlanSetting(qint64 index, PlanSettingInfoBean settingInfo, qint64 planOrder)
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        failState("计划词书尚未加载");
    const auto options = settingInfo.setUpList.value_or(std::vector<std::vector<qint64>>{});
    if (index < 0 || index >= static_cast<qint64>(options.size()))
        failState("计划设置选项无效");
    const std::vector<qint64> &option = options[static_cast<std::size_t>(index)];
    // Both numbers are needed: an option of {10, 30} is sent as wordNum 10 and wordDay 30.
    if (option.size() < 2)
        failState("计划设置选项不完整");
    const PlanBookBaseParams book = checkedBook(*current->selectBook);
    // A nonzero havePlan selects operateType 2; missing plan data or an absent flag counts as no
    // plan and selects 1.
    const bool havePlan = current->planData && current->planData->havePlan.value_or(0) != 0;
    auto sending = ref().read(planRepositoryProvider)->operateBookPlanInfo({.bookId = book.bookId,
                                                                             .operateType = havePlan ? 2 : 1,
                                                                             .wordNum = option[0],
                                                                             .wordDay = option[1],
                                                                             .planOrder = planOrder,
                                                                             .bookType = book.bookType});
    co_await std::move(sending);
}

// Works in two steps, each published on its own: the plan appears without waiting for the review
// data, and stays if fetching the review fails.
QCoro::Task<void> StudyPlanController::refreshAfterPlanSetting()
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        co_return;
    const PlanBookBaseParams book = checkedBook(*current->selectBook);
    const auto repository = ref().read(planRepositoryProvider);
    // Another book may have been selected during a wait; a reply for the earlier book must not be
    // written into the new book's state.
    const auto stillShown = [this, &book] {
        const StudyPlanState *now = dataState();
        return now && now->selectBook && now->selectBook->autoId == book.bookId;
    };

    auto fetchingPlan = repository->homeTodayBookInfo(book);
    const auto plan = co_await std::move(fetchingPlan);
    if (!stillShown())
        co_return;
    // Copied afresh after the wait, so that changes made to the state meanwhile, such as a loading
    // flag, are kept. stillShown has just made sure that dataState is not null.
    StudyPlanState withPlan = *dataState();
    withPlan.planData = plan.data;
    // A plan made here starts the count of the time spent with it.
    studyTimer_->start(withPlan);
    setState(platform::AsyncValue<StudyPlanState>::data(std::move(withPlan)));

    auto fetchingReview = repository->getTodayBookPlanReview({.bookId = book.bookId, .bookType = book.bookType});
    const auto review = co_await std::move(fetchingReview);
    if (!stillShown())
        co_return;
    // Again the latest state, which by now includes the plan published above.
    StudyPlanState withReview = *dataState();
    withReview.planReviewData = review.data;
    setState(platform::AsyncValue<StudyPlanState>::data(std::move(withReview)));
}

QCoro::Task<void> StudyPlanController::confirmResetPlan()
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        co_return;
    const PlanBookBaseParams book = checkedBook(*current->selectBook);
    auto resetting = ref().read(planRepositoryProvider)->resetBookPlanInfo(book);
    // If the reset fails, the exception leaves here and the shown state stays unchanged.
    co_await std::move(resetting);
    if (!mounted())
        co_return;
    auto refreshing = refreshPlanData();
    co_await std::move(refreshing);
}

QCoro::Task<void> StudyPlanController::refreshPlanData()
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        co_return;
    // The current state goes in as the base, and the loaded one replaces it in a single step; a
    // failure leaves the old state shown.
    auto loading = loader_->loadHomeData(*current);
    StudyPlanState loaded = co_await std::move(loading);
    if (!mounted())
        co_return;
    studyTimer_->start(loaded);
    setState(platform::AsyncValue<StudyPlanState>::data(std::move(loaded)));
}

// Takes a pointer to member so that one method serves both loading flags. It does nothing without
// a data state, so it may be called after a wait even if the provider has gone.
void StudyPlanController::setLoadingFlag(bool StudyPlanState::*flag, bool value)
{
    const StudyPlanState *current = dataState();
    if (!current)
        return;
    StudyPlanState next = *current;
    next.*flag = value;
    setState(platform::AsyncValue<StudyPlanState>::data(std::move(next)));
}

QCoro::Task<bool> StudyPlanController::preparePlanStudy()
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        co_return false;
    // A plan with resetPlan 1 is not prepared: the caller gets false with no list fetched and no
    // flag raised. An absent resetPlan does not equal 1 and passes.
    if (current->planData && current->planData->resetPlan == 1)
        co_return false;
    // A copy, because setLoadingFlag replaces the state that current points into.
    const PlanTextbookEnglishBean book = *current->selectBook;
    setLoadingFlag(&StudyPlanState::planLoading, true);
    std::exception_ptr failure;
    try {
        auto caching = loader_->cachePlanStudyList(book);
        co_await std::move(caching);
    } catch (...) {
        // The failure is held back so that the flag is cleared on both paths; otherwise the page
        // would go on showing the loading state after an error.
        failure = std::current_exception();
    }
    setLoadingFlag(&StudyPlanState::planLoading, false);
    if (failure)
        std::rethrow_exception(failure);
    co_return true;
}

QCoro::Task<bool> StudyPlanController::preparePlanReview()
{
    auto self = retain();
    const StudyPlanState *current = dataState();
    if (!current || !current->selectBook)
        co_return false;
    // Copied for the same reason as in preparePlanStudy: the next line replaces the state.
    const PlanTextbookEnglishBean book = *current->selectBook;
    setLoadingFlag(&StudyPlanState::planReviewLoading, true);
    std::exception_ptr failure;
    bool haveDays = false;
    try {
        auto caching = loader_->cachePlanReviewList(book);
        // The loader's answer becomes the result, so false can mean either no book or nothing
        // reported by the loader, while a failure is thrown.
        haveDays = co_await std::move(caching);
    } catch (...) {
        failure = std::current_exception();
    }
    setLoadingFlag(&StudyPlanState::planReviewLoading, false);
    if (failure)
        std::rethrow_exception(failure);
    co_return haveDays;
}

QCoro::Task<void> StudyPlanController::reloadAfterSelectBook()
{
    // A call during a running reload returns at once; it does not wait for that reload to finish.
    if (reloading_)
        co_return;
    auto self = retain();
    reloading_ = true;
    std::exception_ptr failure;
    std::optional<StudyPlanState> loaded;
    try {
        auto loading = loadAll();
        loaded = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the rethrow, or one failed reload would block all later ones.
    reloading_ = false;
    if (failure)
        std::rethrow_exception(failure);
    // loaded holds a value here, since a failure has already been rethrown. The previous state
    // stays in place during the whole reload, as no loading state is set.
    if (mounted())
        setState(platform::AsyncValue<StudyPlanState>::data(std::move(*loaded)));
}

} // namespace movra::features::plan::study_plan
