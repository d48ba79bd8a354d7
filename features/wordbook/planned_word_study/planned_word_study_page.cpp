#include "features/wordbook/planned_word_study/planned_word_study_page.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_row_of.h"

#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "features/wordbook/wordbook_entry.h"

#include "core/logger/log_failure_report.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"

#include <QPointer>

namespace movra::features::wordbook::planned_word_study {

namespace {

platform::FailureReport reportAs(const char *flow)
{
    return core::logFailureAs(QStringLiteral("PlannedWordStudyPage ") + QString::fromLatin1(flow));
}

void startPush(QCoro::Task<QVariant> pushing)
{
    platform::runAndReport(std::move(pushing), reportAs("push"));
}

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
        const WordBadgeType badge = word.wordsBasicId && state.todayStudyIdList.contains(*word.wordsBasicId)
                                        ? WordBadgeType::planStudy
                                        : WordBadgeType::none;
        rows.push_back(wordListRowOf(word, state.showCurrentIndex, badge));
    }
    return rows;
}

PlannedWordStudyPage::PlannedWordStudyPage(QObject *parent) : QObject(parent)
{
    view_ = viewOf(nullptr);
}

PlannedWordStudyPage::~PlannedWordStudyPage() = default;

QCoro::Task<QVariant> PlannedWordStudyPage::push(platform::Router &router, router::PlanBookParams params)
{
    return params.pushTo(router, router::PlanBookParams::workPlanPath());
}

void PlannedWordStudyPage::setBookId(qint64 bookId)
{
    if (started_ || bookId == params_.bookId)
        return;
    params_.bookId = bookId;
    emit paramsChanged();
}

void PlannedWordStudyPage::setBookType(qint64 bookType)
{
    if (started_ || bookType == params_.bookType)
        return;
    params_.bookType = bookType;
    emit paramsChanged();
}

platform::Container *PlannedWordStudyPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> PlannedWordStudyPage::appRouter() const
{
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

void PlannedWordStudyPage::componentComplete() { start(); }

void PlannedWordStudyPage::start()
{
    platform::Container *scope = container();
    if (started_ || !scope)
        return;
    started_ = true;
    subscription_ = scope->listen(
        plannedWordStudyControllerProvider(params_),
        [this](const platform::AsyncValue<PlannedWordStudyState> &value) { stateArrived(value); });
    stateArrived(subscription_.read());
}

void PlannedWordStudyPage::stateArrived(const platform::AsyncValue<PlannedWordStudyState> &value)
{
    state_ = value;
    const PlannedWordStudyState *now = value.valueOrNull();
    if (now)
        words_.setItems(plannedWordStudyRows(*now));
    view_ = viewOf(now);
    emit stateChanged();
}

QString PlannedWordStudyPage::body() const
{
    if (state_.hasValue())
        return QStringLiteral("content");
    if (state_.hasError())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QVariant PlannedWordStudyPage::loadError() const
{
    return state_.hasError() && !state_.hasValue() ? QVariant(core::userFacingErrorMessage(state_.error()))
                                                   : QVariant();
}

PlannedWordStudyController *PlannedWordStudyPage::controller() const
{
    platform::Container *scope = container();
    if (!started_ || !scope || !scope->exists(plannedWordStudyControllerProvider(params_)))
        return nullptr;
    return &scope->read(plannedWordStudyControllerProvider(params_).notifier());
}

WordCardSelectionController *PlannedWordStudyPage::selectionObject() const
{
    PlannedWordStudyController *owner = controller();
    return owner ? &owner->selection() : nullptr;
}

void PlannedWordStudyPage::retry()
{
    if (platform::Container *scope = container(); scope && started_)
        scope->invalidate(plannedWordStudyControllerProvider(params_));
}

void PlannedWordStudyPage::loadMore(const QJSValue &done)
{
    PlannedWordStudyController *owner = controller();
    if (!owner)
        return;
    const QPointer<PlannedWordStudyPage> self(this);
    platform::runAndReport(
        [self, owner, keep = owner->retain(), done]() -> QCoro::Task<void> {
            co_await owner->loadMore();
            if (self && done.isCallable())
                QJSValue(done).call({QJSValue(true)});
        },
        reportAs("loadMore"));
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
    PlannedWordStudyController *owner = controller();
    if (!owner)
        return;
    const QPointer<PlannedWordStudyPage> self(this);
    platform::runAndReport(
        [self, owner, keep = owner->retain(), wordsBasicId]() -> QCoro::Task<void> {
            try {
                co_await owner->toggleCollect(wordsBasicId);
            } catch (...) {
                if (self)
                    core::AppToast::show(QStringLiteral("操作失败，请稍后重试"));
            }
        },
        reportAs("toggleCollect"));
}

void PlannedWordStudyPage::toggleMaster(qint64 wordsBasicId)
{
    if (PlannedWordStudyController *owner = controller())
        platform::runAndReport(owner->toggleMaster(wordsBasicId), reportAs("toggleMaster"));
}

void PlannedWordStudyPage::startStudy()
{
    PlannedWordStudyController *owner = controller();
    const auto args = owner ? owner->buildStartStudyArgs() : std::nullopt;
    const auto router = appRouter();
    if (!args || !router) {
        core::AppToast::show(QStringLiteral("暂无数据"));
        return;
    }
    startPush(openWordLearning(*router,
                               WordLearningParamsFactory::plan(args->bookId, args->bookType, args->wordsBasicId),
                               owner->buildStartStudyPrefill(args->wordsBasicId)));
}

void PlannedWordStudyPage::fastLearning()
{
    PlannedWordStudyController *owner = controller();
    const auto params = owner ? owner->buildFastLearningParams() : std::nullopt;
    const auto router = appRouter();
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
    if (!now || now->wordList.empty() || !router) {
        core::AppToast::show(QStringLiteral("暂无单词！"));
        return;
    }
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::plan);
    source.bookId = params_.bookId;
    source.bookType = params_.bookType;
    source.selfBookId = params_.bookId;
    platform::runAndReport(showUnitTraining(router, source), reportAs("unitTraining"));
}

void PlannedWordStudyPage::seriesOfWords()
{
    if (const auto router = appRouter()) {
        startPush(router::SeriesListParams::plan(params_.bookId, params_.bookType)
                      .pushTo(*router, router::SeriesListParams::listPath()));
    }
}

void PlannedWordStudyPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

QCoro::Task<void> PlannedWordStudyPage::routeVisibleNow()
{
    const QPointer<PlannedWordStudyPage> self(this);
    PlannedWordStudyController *owner = controller();
    if (!owner || !shownState())
        co_return;
    const auto keep = owner->retain();
    try {
        co_await owner->refreshAfterLearning();
    } catch (...) {
        const auto failure = std::current_exception();
        if (self && !core::wasNetworkErrorNotified(failure))
            core::AppToast::show(core::userFacingErrorMessage(failure));
    }
}

} // namespace movra::features::wordbook::planned_word_study

#include "moc_planned_word_study_page.cpp"
