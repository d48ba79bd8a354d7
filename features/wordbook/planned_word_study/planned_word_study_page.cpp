/*
 * Connects the list of today's planned words to its controller. Each state that arrives is turned
 * into rows for the word model and a map for the view, while user actions go the other way, to the
 * controller or to a pushed page. The controller is looked up anew for each action and may be
 * null, so actions before the start do nothing or show a toast. When the page becomes visible
 * again, it has the controller send the learning progress and reload the studied ids.
 */
#include "features/wordbook/planned_word_study/planned_word_study_page.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_row_of.h"

#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/wordbook_entry.h"

#include "core/logger/log_failure_report.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"

#include <QPointer>

namespace movra::features::wordbook::planned_word_study {

namespace {

// Three studied ids and a todayAllNum of 20 give the title "3/20 新词". The first number is the size
// of the id set, not todayStudyNum, so it moves as soon as the ids reload. Without a state the
// numbers are 0 and the flags false.
QVariantMap viewOf(const PlannedWordStudyState *state)
{
    const qint64 studied = state ? static_cast<qint64>(state->todayStudyIdList.size()) : 0;
    const qint64 all = state ? state->todayAllNum : 0;
    return {{QStringLiteral("title"),
             QString::number(studied) + QStringLiteral("/") + QString::number(all) + QStringLiteral(" 新词")},
            {QStringLiteral("coverMode"), state ? state->showCurrentIndex : 0},
            {QStringLiteral("loadingMore"), state && state->loadingMore},
            {QStringLiteral("canLoadMore"), state && state->canLoadMore},
            {QStringLiteral("showWordWriting"), state && state->showWordWriting},
            {QStringLiteral("wordCount"), state ? static_cast<int>(state->wordList.size()) : 0}};
}

} // namespace

std::vector<WordListItemData> plannedWordStudyRows(const PlannedWordStudyState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    for (const PlanUserBookPlanBean &word : state.wordList) {
        // The id is tested before it is read, so a word without one gets no badge.
        const WordBadgeType badge = word.wordsBasicId && state.todayStudyIdList.contains(*word.wordsBasicId)
                                        ? WordBadgeType::planStudy
                                        : WordBadgeType::none;
        rows.push_back(wordListRowOf(word, state.showCurrentIndex, badge));
    }
    return rows;
}

PlannedWordStudyPage::PlannedWordStudyPage(QObject *parent)
    : BookWordListPage(QStringLiteral("PlannedWordStudyPage"), parent)
{
    // Gives the bindings a complete view, with 0/0 in the title, before watch delivers a state.
    showArrived(state_, viewOf(nullptr));
}

PlannedWordStudyPage::~PlannedWordStudyPage() = default;

QCoro::Task<QVariant> PlannedWordStudyPage::push(platform::Router &router, router::PlanBookParams params)
{
    return params.pushTo(router, router::PlanBookParams::workPlanPath());
}

void PlannedWordStudyPage::watch(platform::Container &scope)
{
    subscription_ = scope.listen(
        plannedWordStudyControllerProvider(params()),
        [this](const platform::AsyncValue<PlannedWordStudyState> &value) { stateArrived(value); });
    // The value already present is handled right away, so the page need not wait for the next
    // change.
    stateArrived(subscription_.read());
}

void PlannedWordStudyPage::stateArrived(const platform::AsyncValue<PlannedWordStudyState> &value)
{
    state_ = value;
    const PlannedWordStudyState *now = value.valueOrNull();
    // Without a value the rows stay as they are and only the view is replaced.
    if (now)
        words()->setItems(plannedWordStudyRows(*now));
    showArrived(value, viewOf(now));
}

// Null until the page has started, without a container, or when the provider does not exist for
// this book. The exists check comes before the read, so callers must be ready for null.
PlannedWordStudyController *PlannedWordStudyPage::controller() const
{
    platform::Container *scope = container();
    if (!started() || !scope || !scope->exists(plannedWordStudyControllerProvider(params())))
        return nullptr;
    return &scope->read(plannedWordStudyControllerProvider(params()).notifier());
}

WordCardSelectionController *PlannedWordStudyPage::selectionObject() const
{
    PlannedWordStudyController *owner = controller();
    return owner ? &owner->selection() : nullptr;
}

void PlannedWordStudyPage::retry()
{
    if (platform::Container *scope = container(); scope && started())
        scope->invalidate(plannedWordStudyControllerProvider(params()));
}

void PlannedWordStudyPage::loadMore(const QJSValue &done)
{
    PlannedWordStudyController *owner = controller();
    if (!owner)
        return;
    // The lambda holds a plain pointer to the controller; the retain() handle is passed along to
    // keep that pointer valid while the load runs.
    runLoadMore([owner] { return owner->loadMore(); }, owner->retain(), done, [] { return true; });
}

void PlannedWordStudyPage::sectionChange(int coverMode)
{
    if (PlannedWordStudyController *owner = controller())
        owner->sectionChange(coverMode);
}

void PlannedWordStudyPage::selectWord(qint64 wordsBasicId)
{
    if (PlannedWordStudyController *owner = controller())
        owner->selectWord(wordsBasicId);
}

void PlannedWordStudyPage::zhShowChange(qint64 wordsBasicId)
{
    if (PlannedWordStudyController *owner = controller())
        owner->zhShowChange(wordsBasicId);
}

void PlannedWordStudyPage::toggleCollect(qint64 wordsBasicId)
{
    if (PlannedWordStudyController *owner = controller())
        runOrToast([owner, wordsBasicId] { return owner->toggleCollect(wordsBasicId); }, owner->retain(),
                   "toggleCollect");
}

void PlannedWordStudyPage::toggleMaster(qint64 wordsBasicId)
{
    if (PlannedWordStudyController *owner = controller())
        platform::runAndReport(owner->toggleMaster(wordsBasicId), reportAs("toggleMaster"));
}

void PlannedWordStudyPage::startStudy()
{
    PlannedWordStudyController *owner = controller();
    // args is set only if owner is not null, so the check below covers owner too.
    const auto args = owner ? owner->buildStartStudyArgs() : std::nullopt;
    const auto router = appRouter();
    if (!args || !router) {
        core::AppToast::show(QStringLiteral("暂无数据"));
        return;
    }
    // Args and prefill are built with no wait between them, so both come from the same state and
    // name the same word.
    startPush(openWordLearning(*router,
                               WordLearningParamsFactory::plan(args->bookId, args->bookType, args->wordsBasicId),
                               owner->buildStartStudyPrefill(args->wordsBasicId)));
}

void PlannedWordStudyPage::fastLearning()
{
    PlannedWordStudyController *owner = controller();
    const auto params = owner ? owner->buildFastLearningParams() : std::nullopt;
    const auto router = appRouter();
    // An empty list gives no params, so it ends in the same toast as a missing router or
    // controller.
    if (!params || !router) {
        core::AppToast::show(QStringLiteral("暂无数据"));
        return;
    }
    startPush(openFastLearning(*router, *params));
}

void PlannedWordStudyPage::unitTraining()
{
    const PlannedWordStudyState *now = shownState();
    const auto router = appRouter();
    // The page's own copy of the state is enough for this check, so no controller is needed. The
    // source below carries the book and the selection type, not the words.
    if (!now || now->wordList.empty() || !router) {
        core::AppToast::show(QStringLiteral("暂无单词！"));
        return;
    }
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::plan);
    source.bookId = bookId();
    source.bookType = bookType();
    source.selfBookId = bookId();
    platform::runAndReport(showUnitTraining(router, source), reportAs("unitTraining"));
}

void PlannedWordStudyPage::seriesOfWords()
{
    // The words are not checked here, since the series list is opened by book alone. Without a
    // router nothing happens.
    if (const auto router = appRouter()) {
        startPush(router::SeriesListParams::plan(bookId(), bookType())
                      .pushTo(*router, router::SeriesListParams::listPath()));
    }
}

void PlannedWordStudyPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

QCoro::Task<void> PlannedWordStudyPage::routeVisibleNow()
{
    const QPointer<PlannedWordStudyPage> self(this);
    PlannedWordStudyController *owner = controller();
    // Ends here while no state is shown, as during the first load, when build fetches the studied
    // ids itself.
    if (!owner || !shownState())
        co_return;
    // `keep` holds the controller through the wait, while `self` does not hold the page but only
    // tells whether it still exists.
    const auto keep = owner->retain();
    try {
        co_await owner->refreshAfterLearning();
    } catch (...) {
        const auto failure = std::current_exception();
        // The toast is shown only if the page is still there. A failed reload publishes nothing,
        // so the words and badges stay as they were.
        if (self)
            core::toastUnlessNotified(failure);
    }
}

} // namespace movra::features::wordbook::planned_word_study

#include "moc_planned_word_study_page.cpp"
