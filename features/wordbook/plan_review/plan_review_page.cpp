/*
 * Connects the plan review controller to the view. watch() subscribes to the provider, and
 * stateArrived() turns each value into word rows and a map for the view. Taps go the other way:
 * they look up the controller afresh through controller() and do nothing, or show a toast, when
 * there is none. Flows that wait hold the page by QPointer and the controller by retain(), and
 * check the page again before using it.
 */
#include "features/wordbook/plan_review/plan_review_page.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_row_of.h"

#include "features/wordbook/deep_review/deep_review_page.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/review_method/review_method_page.h"
#include "features/wordbook/review_method/review_popup.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/wordbook_entry.h"

#include "core/logger/app_log.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include <QPointer>

namespace movra::features::wordbook::plan_review {

namespace {

// A null state gives the map its defaults, so the view finds the same keys before the first load
// and after an error.
QVariantMap viewOf(const PlanReviewState *state)
{
    QStringList tabs;
    if (state) {
        // A day without a label still adds an empty tab; skipping it would shift the indexes that
        // tabsChange uses on tabsList.
        for (const PlanReviewDateBean &day : state->tabsList)
            tabs << day.showDay.value_or(QString());
    }
    const qint64 reviewed = state ? static_cast<qint64>(state->reviewedIdList.size()) : 0;
    const qint64 total = state ? state->wordsTotal : 0;
    // The title reads "12/40 词" for 12 reviewed ids and a total of 40.
    return {{QStringLiteral("tabs"), tabs},
            {QStringLiteral("tabCurrentIndex"), state ? state->tabCurrentIndex : 0},
            {QStringLiteral("title"),
             QString::number(reviewed) + QStringLiteral("/") + QString::number(total) + QStringLiteral(" 词")},
            {QStringLiteral("coverMode"), state ? state->showCurrentIndex : 1},
            {QStringLiteral("loadingMore"), state && state->loadingMore},
            {QStringLiteral("canLoadMore"), state && state->canLoadMore},
            {QStringLiteral("showWordWriting"), state && state->showWordWriting},
            {QStringLiteral("wordCount"), state ? static_cast<int>(state->wordList.size()) : 0}};
}

} // namespace

std::vector<WordListItemData> planReviewRows(const PlanReviewState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    for (const PlanReviewWordBean &word : state.wordList) {
        // The id is checked before it is read, so a word without one gets no badge.
        const WordBadgeType badge = word.wordsBasicId && state.reviewedIdList.contains(*word.wordsBasicId)
                                        ? WordBadgeType::reviewed
                                        : WordBadgeType::none;
        rows.push_back(wordListRowOf(word, state.showCurrentIndex, badge));
    }
    return rows;
}

PlanReviewPage::PlanReviewPage(QObject *parent) : BookWordListPage(QStringLiteral("PlanReviewPage"), parent)
{
    // Gives the view a complete map before watch() has run.
    showArrived(state_, viewOf(nullptr));
}

PlanReviewPage::~PlanReviewPage() = default;

QCoro::Task<QVariant> PlanReviewPage::push(platform::Router &router, router::PlanBookParams params)
{
    return params.pushTo(router, router::PlanBookParams::planReviewPath());
}

void PlanReviewPage::watch(platform::Container &scope)
{
    subscription_ = scope.listen(planReviewControllerProvider(params()),
                                 [this](const platform::AsyncValue<PlanReviewState> &value) { stateArrived(value); });
    // Shows the value that is already there, so the page does not wait for the next change.
    stateArrived(subscription_.read());
}

void PlanReviewPage::stateArrived(const platform::AsyncValue<PlanReviewState> &value)
{
    state_ = value;
    const PlanReviewState *now = value.valueOrNull();
    // Without a value the rows stay as they are, while the map below falls back to its defaults.
    if (now)
        words()->setItems(planReviewRows(*now));
    showArrived(value, viewOf(now));
}

PlanReviewController *PlanReviewPage::controller() const
{
    platform::Container *scope = container();
    // Asking exists() first keeps a tap from reading a provider member that is not there, for
    // example before the page has started.
    if (!started() || !scope || !scope->exists(planReviewControllerProvider(params())))
        return nullptr;
    return &scope->read(planReviewControllerProvider(params()).notifier());
}

WordCardSelectionController *PlanReviewPage::selectionObject() const
{
    PlanReviewController *owner = controller();
    return owner ? &owner->selection() : nullptr;
}

void PlanReviewPage::retry()
{
    // Goes to the container instead of the controller, so that the whole member is loaded afresh,
    // days included.
    if (platform::Container *scope = container(); scope && started())
        scope->invalidate(planReviewControllerProvider(params()));
}

void PlanReviewPage::loadMore(const QJSValue &done)
{
    PlanReviewController *owner = controller();
    if (!owner)
        return;
    // The lambda holds a bare pointer; the retain() passed beside it keeps the controller alive
    // for the load.
    runLoadMore([owner] { return owner->loadMore(); }, owner->retain(), done, [] { return true; });
}

void PlanReviewPage::tabsChange(int index) { platform::runAndReport(tabsChangeNow(index), reportAs("tabsChange")); }

QCoro::Task<void> PlanReviewPage::tabsChangeNow(int index)
{
    // The page can be closed during the wait and then reads as null here, while `this` would
    // dangle.
    const QPointer<PlanReviewPage> self(this);
    PlanReviewController *owner = controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    try {
        co_await owner->tabsChange(index);
    } catch (...) {
        // The day shown before is back; the pupil hears why.
        if (self)
            core::toastUnlessNotified(std::current_exception());
        co_return;
    }
    // Reached too when the controller ignored the call, as for the tab already shown; only a
    // failure skips it.
    if (self)
        emit self->scrolledToTop();
}

void PlanReviewPage::sectionChange(int coverMode)
{
    if (PlanReviewController *owner = controller())
        owner->sectionChange(coverMode);
}

void PlanReviewPage::selectWord(qint64 wordsBasicId)
{
    if (PlanReviewController *owner = controller())
        owner->selectWord(wordsBasicId);
}

void PlanReviewPage::zhShowChange(qint64 wordsBasicId)
{
    if (PlanReviewController *owner = controller())
        owner->zhShowChange(wordsBasicId);
}

void PlanReviewPage::toggleCollect(qint64 wordsBasicId)
{
    if (PlanReviewController *owner = controller())
        runOrToast([owner, wordsBasicId] { return owner->toggleCollect(wordsBasicId); }, owner->retain(),
                   "toggleCollect");
}

void PlanReviewPage::toggleMaster(qint64 wordsBasicId)
{
    // Needs no retain() here, because the controller's coroutine retains itself before its first
    // wait.
    if (PlanReviewController *owner = controller())
        platform::runAndReport(owner->toggleMaster(wordsBasicId), reportAs("toggleMaster"));
}

void PlanReviewPage::unitTraining()
{
    const PlanReviewState *now = shownState();
    const auto router = appRouter();
    if (!now || now->wordList.empty() || !router) {
        core::AppToast::show(QStringLiteral("暂无单词！"));
        return;
    }
    // Words without a valid study day cannot name a day to train, so nothing opens.
    if (now->studyDay() <= 0)
        return;
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::planReview);
    source.bookId = bookId();
    source.bookType = bookType();
    source.selfBookId = bookId();
    source.reviewDay = now->studyDay();
    platform::runAndReport(showUnitTraining(router, source), reportAs("unitTraining"));
}

void PlanReviewPage::seriesOfWords()
{
    const PlanReviewState *now = shownState();
    const auto router = appRouter();
    if (!now || !router)
        return;
    const auto params = router::SeriesListParams::planReview(bookId(), bookType(), now->studyDay());
    startPush(params.pushTo(*router, router::SeriesListParams::listPath()));
}

void PlanReviewPage::fastReview()
{
    PlanReviewController *owner = controller();
    // Empty both without a controller and without words, so one check covers the two cases.
    const auto args = owner ? owner->buildFastReviewArgs() : std::nullopt;
    const auto router = appRouter();
    if (!args || !router) {
        core::AppToast::show(QStringLiteral("暂无数据"));
        return;
    }
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::planReview;
    params.bookId = args->bookId;
    params.bookType = args->bookType;
    params.wordsType = 0;
    params.reviewDay = QString::number(args->reviewDay);
    // Id and index name the same start word: the selected one, or the first when nothing is
    // selected.
    params.initWordsBasicId = args->wordsBasicId;
    params.index = args->index;
    startPush(openFastLearning(*router, params));
}

void PlanReviewPage::deepReview() { platform::runAndReport(deepReviewNow(), reportAs("deepReview")); }

QCoro::Task<void> PlanReviewPage::deepReviewNow()
{
    const QPointer<PlanReviewPage> self(this);
    PlanReviewController *owner = controller();
    if (!owner || !shownState()) {
        core::AppToast::show(QStringLiteral("暂无数据"));
        co_return;
    }
    // Needed beyond the first await, as the prefill at the end still asks this controller.
    const auto keep = owner->retain();
    std::optional<PlanReviewDeepReviewArgs> args;
    try {
        args = co_await owner->buildDeepReviewArgs();
    } catch (...) {
        if (self)
            core::toastUnlessNotified(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    // No arguments means the word list was empty at the tap; a failed request has already been
    // reported above.
    if (!args) {
        core::AppToast::show(QStringLiteral("暂无数据"));
        co_return;
    }
    const auto router = self->appRouter();
    if (!router)
        co_return;
    if (args->type == 1) {
        // With the whole day reviewed, the pupil is asked first whether to go again; otherwise the
        // deep review opens directly.
        if (args->allReviewed) {
            auto asking = review_method::ReviewPopup::show(self->pageItem());
            const bool again = co_await std::move(asking);
            // The page may have been closed while the popup was open, so it is checked before the
            // answer counts.
            if (!self || !again)
                co_return;
        }
        platform::runAndReport(deep_review::DeepReviewPage::push(
                                   *router, router::DeepReviewParams::plan(args->bookId, args->bookType, args->reviewDay)),
                               reportAs("push"));
        co_return;
    }
    // The word id was fixed at the tap, but the prefill is built from the list of this moment; it
    // is empty when the state has gone.
    startPush(openWordLearning(
        *router, WordLearningParamsFactory::planReview(args->bookId, args->bookType, args->reviewDay, args->wordsBasicId),
        owner->buildDeepReviewPrefill(args->wordsBasicId)));
}

void PlanReviewPage::openReviewMethod()
{
    if (const auto router = appRouter())
        startPush(review_method::ReviewMethodPage::push(*router));
}

void PlanReviewPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

QCoro::Task<void> PlanReviewPage::routeVisibleNow()
{
    const QPointer<PlanReviewPage> self(this);
    PlanReviewController *owner = controller();
    platform::Container *scope = container();
    const PlanReviewState *shown = shownState();
    if (!owner || !scope || !shown || shown->tabsList.empty())
        co_return;
    const auto keep = owner->retain();
    const auto progress = scope->read(learningProgressServiceProvider);
    // Copied out before the wait, because `shown` points into the page's state, which a new value
    // replaces.
    const ReviewScope review{shown->bookId, true, shown->studyDay()};
    // Stays true without a progress service: nothing was to be sent, so no failure is shown.
    bool sent = true;
    if (progress) {
        // The upload has to finish before the ids are asked for, or the answer could miss the
        // words just reviewed.
        auto flushing = progress->flushReview(review);
        sent = co_await std::move(flushing);
    }
    // retain() keeps the controller in memory but not mounted, so both are checked.
    if (!self || !owner->mounted())
        co_return;
    // A failed upload is only announced; the ids are still refreshed with what the server knows.
    if (!sent)
        core::AppToast::show(QStringLiteral("复习记录上传失败，请稍后重试"));
    auto refreshing = owner->refreshReviewedIds();
    co_await std::move(refreshing);
}

} // namespace movra::features::wordbook::plan_review

#include "moc_plan_review_page.cpp"
