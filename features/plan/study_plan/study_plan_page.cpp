/*
 * Mirrors the study plan provider into a map and report rows for QML, and turns taps into
 * controller calls, dialogs and route pushes. componentComplete subscribes once; from then on
 * stateArrived copies each new value and signals the views. The longer flows are coroutines
 * started through runAndReport, which QML does not wait for. They watch the page with a QPointer
 * and retain the controller, because either may go away during a wait. The two prepare flags and
 * the settings debouncer keep repeated taps from overlapping.
 */
#include "features/plan/study_plan/study_plan_page.h"

#include "features/plan/plan_book_list/plan_book_list_page.h"
#include "features/plan/study_plan/plan_setting_modal.h"

#include "shared/widgets/confirm_popup_dialog.h"

#include "core/logger/log_failure_report.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "router/my_params.h"
#include "router/nav_mode.h"
#include "router/sentence_params.h"
#include "router/wordbook_params.h"

#include <QPointer>

namespace movra::features::plan::study_plan {

namespace {

platform::FailureReport reportAs(const char *flow)
{
    return core::logFailureAs(QStringLiteral("StudyPlanPage ") + QString::fromLatin1(flow));
}

void startPush(QCoro::Task<QVariant> pushing)
{
    platform::runAndReport(std::move(pushing), reportAs("push"));
}

// Stays silent when the network layer has already told the user about this failure, so one error
// does not give two toasts.
void toastUnlessTold(const std::exception_ptr &failure, const QString &text)
{
    if (!core::wasNetworkErrorNotified(failure))
        core::AppToast::show(text);
}

void toastUnlessTold(const std::exception_ptr &failure)
{
    toastUnlessTold(failure, core::userFacingErrorMessage(failure));
}

QVariant number(qint64 value) { return QVariant::fromValue(value); }

} // namespace

QVariantMap studyPlanView(const StudyPlanState &state)
{
    // Absent parts are replaced by default beans, so the map has the same keys with usable values
    // even without a book or plan.
    const PlanTextbookEnglishBean book = state.selectBook.value_or(PlanTextbookEnglishBean{});
    const PlanHomeBookInfoBean plan = state.planData.value_or(PlanHomeBookInfoBean{});
    const auto &review = state.planReviewData;
    // Review opens only with dayTab 1 and a non-zero total: dayTab 1 with totalSize 12 opens it,
    // while totalSize 0 or an absent dayTab leaves reviewDisabled true.
    const bool reviewOpen = review && review->dayTab.value_or(0) == 1 && review->totalSize.value_or(0) != 0;
    const auto learn = state.homeLearnData.value_or(PlanHomeLearnDataBean{});
    return {{QStringLiteral("hasBook"), state.selectBook.has_value()},
            {QStringLiteral("bookName"), state.displayBookName()},
            {QStringLiteral("bookDesc"), state.displayBookDesc()},
            {QStringLiteral("bookCover"), book.bookCover.value_or(QString())},
            {QStringLiteral("wordsNum"), number(book.wordsNum.value_or(0))},
            {QStringLiteral("learned"), number(learn.planStudyNum.value_or(0))},
            {QStringLiteral("mastered"), number(learn.masterNum.value_or(0))},
            {QStringLiteral("hasPlan"), state.planData && plan.havePlan.value_or(0) == 1},
            {QStringLiteral("studyDisabled"), plan.resetPlan.value_or(0) == 1},
            {QStringLiteral("reviewDisabled"), !reviewOpen},
            {QStringLiteral("studyLoading"), state.planLoading},
            {QStringLiteral("reviewLoading"), state.planReviewLoading},
            {QStringLiteral("studied"), number(plan.todayStudyNum.value_or(0))},
            {QStringLiteral("planned"), number(plan.todayAllNum.value_or(0))},
            {QStringLiteral("reviewed"), number(review ? review->reviewedSize.value_or(0) : 0)},
            {QStringLiteral("reviewTotal"), number(review ? review->totalSize.value_or(0) : 0)}};
}

StudyPlanPage::StudyPlanPage(QObject *parent) : QObject(parent) {}

// The listener captures a raw this. Members are destroyed in reverse order, so without this reset
// subscription_ would outlive report_ and view_, which stateArrived writes to.
StudyPlanPage::~StudyPlanPage()
{
    settings_.dispose();
    subscription_ = {};
}

// A container given through setContainer wins over the engine's.
platform::Container *StudyPlanPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> StudyPlanPage::appRouter() const
{
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

// Null before start, without a container or while the provider does not exist, so callers must
// check the result on each use.
StudyPlanController *StudyPlanPage::controller() const
{
    platform::Container *scope = container();
    if (!started_ || !scope || !scope->exists(studyPlanControllerProvider))
        return nullptr;
    return &scope->read(studyPlanControllerProvider.notifier());
}

void StudyPlanPage::componentComplete() { start(); }

void StudyPlanPage::start()
{
    platform::Container *scope = container();
    // Without a container started_ stays false, which also keeps controller() null and retry()
    // without effect.
    if (started_ || !scope)
        return;
    started_ = true;
    subscription_ = scope->listen(studyPlanControllerProvider,
                                  [this](const platform::AsyncValue<StudyPlanState> &value) { stateArrived(value); });
    // Applies the value held right after subscribing, so the page need not wait for the next
    // change to show it.
    stateArrived(subscription_.read());
}

void StudyPlanPage::stateArrived(const platform::AsyncValue<StudyPlanState> &value)
{
    state_ = value;
    // A value-less loading or error state leaves view_ and report_ as they were; only state_ and
    // the properties derived from it change.
    if (const StudyPlanState *now = value.valueOrNull()) {
        view_ = studyPlanView(*now);
        report_.setEntries(now->reportList);
    }
    emit stateChanged();
}

QString StudyPlanPage::body() const
{
    // The value is tested first, so a failed reload that still carries earlier data keeps showing
    // the content and not the error.
    if (state_.hasValue())
        return QStringLiteral("content");
    if (state_.hasError())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

// Filled exactly when body() is "error"; otherwise an invalid QVariant.
QVariant StudyPlanPage::loadError() const
{
    return state_.hasError() && !state_.hasValue() ? QVariant(core::userFacingErrorMessage(state_.error()))
                                                   : QVariant();
}

void StudyPlanPage::retry()
{
    if (platform::Container *scope = container(); scope && started_)
        scope->invalidate(studyPlanControllerProvider);
}

void StudyPlanPage::openPlanSetting() { platform::runAndReport(openPlanSettingNow(), reportAs("openPlanSetting")); }

QCoro::Task<void> StudyPlanPage::openPlanSettingNow()
{
    const QPointer<StudyPlanPage> self(this);
    // The whole operation, dialog included, counts as running.
    auto running = settings_.run([self]() -> QCoro::Task<void> {
        if (self) {
            auto running = self->runPlanSetting();
            co_await std::move(running);
        }
    });
    co_await std::move(running);
}

QCoro::Task<void> StudyPlanPage::runPlanSetting()
{
    const QPointer<StudyPlanPage> self(this);
    StudyPlanController *owner = controller();
    if (!owner)
        co_return;
    // Held across the waits, so that the raw owner pointer can still be asked whether it is
    // mounted afterwards.
    const auto keep = owner->retain();
    auto opening = owner->openPlanSetting();
    const std::optional<PlanSettingInfoBean> info = co_await std::move(opening);
    if (!self || !owner->mounted())
        co_return;
    // No options can mean a missing book as well as a failed request; both end in this one toast.
    if (!info) {
        core::AppToast::show(QStringLiteral("计划设置数据异常"));
        co_return;
    }
    const StudyPlanState *now = owner->dataState();
    const QString bookName = now ? now->displayBookName() : QString();
    // The dialog and the save callback get the same options, so the index passed back refers to
    // the list that was shown.
    const PlanSettingInfoBean settingInfo = *info;
    // Runs on its own beside the dialog, which does not wait for it. The page is checked because
    // the callback may be called after it has gone.
    auto reset = [self]() {
        if (self)
            platform::runAndReport(self->confirmResetPlan(), reportAs("confirmResetPlan"));
    };
    // Captures keep as well, so the controller stays retained for as long as the dialog holds the
    // callback.
    auto save = [owner, keep, settingInfo](qint64 index, qint64 planOrder) {
        return owner->savePlanSetting(index, settingInfo, planOrder);
    };
    auto showing = PlanSettingModal::show(pageItem(), bookName, reset, save, settingInfo);
    const std::optional<bool> saved = co_await std::move(showing);
    // An empty result and false both stop here; only true goes on to the refresh.
    if (!self || !owner->mounted() || saved != true)
        co_return;
    // The save has already succeeded, so a failure here gets its own text saying that only the
    // refresh failed.
    try {
        auto refreshing = owner->refreshAfterPlanSetting();
        co_await std::move(refreshing);
    } catch (...) {
        if (self)
            toastUnlessTold(std::current_exception(), QStringLiteral("计划已保存，数据刷新失败，请稍后重试"));
    }
}

QCoro::Task<void> StudyPlanPage::confirmResetPlan()
{
    const QPointer<StudyPlanPage> self(this);
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("确认");
    auto asking = shared::ConfirmPopupDialog::show(
        QStringLiteral("是否清空学习数据"), QStringLiteral("计划学习和计划复习数据，清空后将无法撤销，是否确定清空？"),
        options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Closing the dialog without an answer counts as a refusal, just like false.
    if (!self || confirmed != true)
        co_return;
    // Looked up only after the answer, so the clear goes to the controller that exists then.
    StudyPlanController *owner = self->controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    try {
        auto clearing = owner->confirmResetPlan();
        co_await std::move(clearing);
    } catch (...) {
        // A refused clear must not look done.
        if (self)
            toastUnlessTold(std::current_exception());
    }
}

void StudyPlanPage::goStudy() { platform::runAndReport(goStudyNow(), reportAs("goStudy")); }

void StudyPlanPage::goReview() { platform::runAndReport(goReviewNow(), reportAs("goReview")); }

QCoro::Task<void> StudyPlanPage::goStudyNow() { return preparePlanEntry(Entry::study); }

QCoro::Task<void> StudyPlanPage::goReviewNow() { return preparePlanEntry(Entry::review); }

QCoro::Task<void> StudyPlanPage::preparePlanEntry(Entry entry)
{
    const QPointer<StudyPlanPage> self(this);
    StudyPlanController *owner = controller();
    // Refers to a member of the page, so it must not be touched after the wait. Each entry has its
    // own flag, so a running study prepare does not block review.
    bool &preparing = entry == Entry::study ? studyPreparing_ : reviewPreparing_;
    // A second tap while the prepare runs would open the page twice.
    if (!owner || preparing)
        co_return;
    const auto keep = owner->retain();
    preparing = true;
    bool ready = false;
    // Kept instead of handled in the catch, so that success and failure both pass the flag reset
    // below.
    std::exception_ptr failure;
    try {
        // This task hides the flag of the same name inside the try block only.
        auto preparing = entry == Entry::study ? owner->preparePlanStudy() : owner->preparePlanReview();
        ready = co_await std::move(preparing);
    } catch (...) {
        failure = std::current_exception();
    }
    // The flag is reset through self once the page is known to live, and before the failure is
    // shown, so a failed prepare can be tried again.
    if (!self)
        co_return;
    (entry == Entry::study ? self->studyPreparing_ : self->reviewPreparing_) = false;
    if (failure) {
        toastUnlessTold(failure);
        co_return;
    }
    // Not ready means no book or a plan to be reset for study, and no review days for review. The
    // flow then ends without a toast.
    if (!ready || !owner->mounted())
        co_return;
    const StudyPlanState *now = owner->dataState();
    // The conditional yields a copy whose life the reference extends, so book does not point into
    // the controller's state.
    const auto &book = now ? now->selectBook : std::nullopt;
    // Both ids must be above 0, which also proves them present for the dereferences below. An
    // autoId of 12 with stageType 0 ends in the toast.
    if (!book || book->autoId.value_or(0) <= 0 || book->stageType.value_or(0) <= 0) {
        core::AppToast::show(QStringLiteral("当前教材信息异常，请重新选择教材"));
        co_return;
    }
    const auto router = self->appRouter();
    if (!router)
        co_return;
    router::PlanBookParams params;
    params.bookId = *book->autoId;
    params.bookType = *book->stageType;
    // Not awaited, so the flow finishes once the push has started, not when the opened page
    // closes.
    startPush(params.pushTo(*router, entry == Entry::study ? router::PlanBookParams::workPlanPath()
                                                            : router::PlanBookParams::planReviewPath()));
}

void StudyPlanPage::goHistory()
{
    // Without a book in use: every book of the list can be removed there.
    if (const auto router = appRouter())
        platform::runAndReport(plan_book_list::PlanBookListPage::push(*router), reportAs("push"));
}

void StudyPlanPage::goSearch()
{
    if (const auto router = appRouter())
        startPush(router::navigate(*router, router::NavMode::push, QStringLiteral("/wordbook/search")));
}

void StudyPlanPage::goReportDetail(const QVariantMap &day)
{
    const auto router = appRouter();
    if (!router)
        return;
    const StudyPlanState *now = shownState();
    const auto &book = now ? now->selectBook : std::nullopt;
    // A missing key and a null value both give nullopt, while an empty string is kept as a value.
    const auto text = [&](const char *key) -> std::optional<QString> {
        const QVariant value = day.value(QString::fromLatin1(key));
        return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    router::StudyCalendarParams params;
    params.type = router::StudyCalendarKind::plan;
    params.day = extractPlanDay(text("dataTimeDay"));
    params.dataTimeYearMonth = text("dataTimeYearMonth").value_or(QString());
    // Without a book or an id the text stays empty, and the calendar is still pushed.
    params.bookId = book && book->autoId ? QString::number(*book->autoId) : QString();
    params.bookType = book && book->stageType ? QString::number(*book->stageType) : QString();
    startPush(params.push(*router));
}

void StudyPlanPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

QCoro::Task<void> StudyPlanPage::routeVisibleNow()
{
    const QPointer<StudyPlanPage> self(this);
    StudyPlanController *owner = controller();
    // Without shown data the first load is still running or has failed; retry() covers the latter,
    // so nothing is reloaded here.
    if (!owner || !shownState())
        co_return;
    const auto keep = owner->retain();
    try {
        auto reloading = owner->reloadAfterSelectBook();
        co_await std::move(reloading);
    } catch (...) {
        // Handled here, so a failed reload gives at most a toast and the awaiting caller sees a
        // normal end.
        if (self)
            toastUnlessTold(std::current_exception());
    }
}

} // namespace movra::features::plan::study_plan

#include "moc_study_plan_page.cpp"
