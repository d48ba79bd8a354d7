/*
 * Shows the words of one unit for editing and passes moves, deletes, reloads and unit switches to
 * the controller. watch subscribes with the whole route record as key; stateArrived turns each
 * state into rows for the word model and a small map for the view. A switch in the drawer changes
 * the controller's unit but leaves the record alone, so the current unit's id and name come from
 * the controller, with the record as fallback until there is one. Flows that wait retain the
 * controller and check the page again before touching it.
 */
#include "features/wordbook/my_book/presentation/pages/unit_word_edit_list_page.h"

#include "features/wordbook/my_book/presentation/providers/unit_word_edit_list_controller.h"

#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "shared/utils/refresh_silently.h"

#include <QPointer>

#include <functional>

namespace movra::features::wordbook::my_book {

namespace {

QVariantMap viewOf(const UnitWordEditListState &state)
{
    return {{QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())},
            {QStringLiteral("haveNextPage"), state.haveNextPage},
            {QStringLiteral("isLoadingMore"), state.isLoadingMore}};
}

} // namespace

// Rows keep the order of wordList, because moveWord and deleteWord hand the row number straight to
// the controller. A missing id becomes 0 and a missing word an empty text.
std::vector<WordListItemData> unitWordEditRows(const UnitWordEditListState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    for (const SelfWordsListBean &word : state.wordList) {
        WordListItemData row;
        row.wordId = word.wordsBasicId.value_or(0);
        row.word = word.wordName.value_or(QString());
        row.meanings = word.wordTranslateList;
        rows.push_back(std::move(row));
    }
    return rows;
}

// With the ids 5, 7 and 9, unitId 7 gives 1 and the unknown 4 gives 0. A unit without a courseId
// counts as id 0.
int unitDrawerIndex(const std::vector<SelfBookUnitDataBean> &units, qint64 unitId)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].courseId.value_or(0) == unitId)
            return static_cast<int>(i);
    }
    return units.empty() ? -1 : 0;
}

UnitWordEditListPage::UnitWordEditListPage(QObject *parent)
    : BookWordListPage(QStringLiteral("UnitWordEditListPage"), parent)
{
}

UnitWordEditListPage::~UnitWordEditListPage() = default;

QCoro::Task<QVariant> UnitWordEditListPage::push(platform::Router &router, router::UnitWordEditListParams params)
{
    return params.push(router);
}

QString UnitWordEditListPage::shortTitle(const QString &name)
{
    // A name of 11 stays whole; one of 12 becomes 6 plus the dots, 9 in all. QString counts UTF-16
    // units, so a character such as an emoji can count as two.
    return name.size() > kTitleLimit ? name.left(kTitleKept) + QStringLiteral("...") : name;
}

QVariant UnitWordEditListPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void UnitWordEditListPage::setRouteParams(const QVariant &params)
{
    // The record is the provider's key, so it can't change once the page has started.
    if (started() || !params.canConvert<router::UnitWordEditListParams>())
        return;
    params_ = params.value<router::UnitWordEditListParams>();
    setBookId(params_->bookId);
    emit paramsChanged();
    // title() falls back to the record, but its property listens to stateChanged, so paramsChanged
    // alone would leave the title stale.
    emit stateChanged();
}

QString UnitWordEditListPage::title() const
{
    if (const UnitWordEditListState *shown = shownState())
        return shortTitle(shown->unitName);
    // While a switched unit loads, its name already.
    if (const UnitWordEditListController *owner = controller())
        return shortTitle(owner->unitName());
    return params_ ? shortTitle(params_->unitName) : QString();
}

QString UnitWordEditListPage::addLabel() const
{
    return params_ && params_->unitType == 2 ? QStringLiteral("新增句子") : QStringLiteral("新增单词");
}

QStringList UnitWordEditListPage::unitLabels() const
{
    QStringList labels;
    for (const SelfBookUnitDataBean &unit : units_)
        labels << unit.courseName.value_or(QString());
    return labels;
}

int UnitWordEditListPage::unitIndex() const
{
    const UnitWordEditListController *owner = controller();
    // Before a controller exists the route's unit is marked, and without a record id 0 is looked
    // up.
    return unitDrawerIndex(units_, owner ? owner->unitId() : params_ ? params_->unitId : 0);
}

void UnitWordEditListPage::watch(platform::Container &scope)
{
    if (!params_)
        return;
    subscription_ = scope.listen(unitWordEditListControllerProvider(*params_),
                                 [this](const platform::AsyncValue<UnitWordEditListState> &value) {
                                     stateArrived(value);
                                 });
    // Takes over the provider's present value, so the page needn't wait for a change.
    stateArrived(subscription_.read());
}

void UnitWordEditListPage::stateArrived(const platform::AsyncValue<UnitWordEditListState> &value)
{
    // Stored before the rows and the view are updated, so whatever reacts to them reads the new
    // state through shownState().
    state_ = value;
    const UnitWordEditListState *now = value.valueOrNull();
    // Without a value the rows stay as they are, while the view map below becomes empty.
    if (now)
        words()->setItems(unitWordEditRows(*now));
    showArrived(value, now ? viewOf(*now) : QVariantMap{});
}

UnitWordEditListController *UnitWordEditListPage::controller() const
{
    platform::Container *scope = container();
    // Null before the start, without a container or record, or when the provider doesn't exist;
    // exists() comes first so that read() isn't reached in that case.
    if (!started() || !scope || !params_ || !scope->exists(unitWordEditListControllerProvider(*params_)))
        return nullptr;
    return &scope->read(unitWordEditListControllerProvider(*params_).notifier());
}

void UnitWordEditListPage::retry()
{
    if (!controller())
        return;
    platform::Container *scope = container();
    // The build again, on the route's unit.
    scope->invalidate(unitWordEditListControllerProvider(*params_));
}

// Runs work and then tells QML through done whether it succeeded. An exception from work becomes
// false instead of reaching the report. Without a controller it returns at once and done isn't
// called.
void UnitWordEditListPage::runReporting(std::function<QCoro::Task<void>()> work, const QJSValue &done,
                                        const char *flow)
{
    UnitWordEditListController *owner = controller();
    if (!owner)
        return;
    const QPointer<UnitWordEditListPage> self(this);
    // The closure carries the retain handle, which ties the controller to the running work and not
    // to the page.
    platform::runAndReport(
        [self, work = std::move(work), keep = owner->retain(), done]() -> QCoro::Task<void> {
            bool ok = true;
            try {
                co_await work();
            } catch (...) {
                ok = false;
            }
            // The callback is skipped once the page is gone, and done may be undefined when QML
            // passes no function.
            if (self && done.isCallable())
                QJSValue(done).call({QJSValue(ok)});
        },
        reportAs(flow));
}

void UnitWordEditListPage::loadMore(const QJSValue &done)
{
    UnitWordEditListController *owner = controller();
    // The lambda holds a bare pointer and relies on the retain handle that runReporting keeps
    // while the work runs.
    if (owner)
        runReporting([owner] { return owner->loadMore(); }, done, "loadMore");
}

void UnitWordEditListPage::refresh(const QJSValue &done)
{
    UnitWordEditListController *owner = controller();
    if (owner)
        runReporting([owner] { return owner->refreshAll(); }, done, "refreshAll");
}

void UnitWordEditListPage::moveWord(int row, int moveType)
{
    if (UnitWordEditListController *owner = controller())
        platform::runAndReport(owner->moveWord(row, moveType), reportAs("moveWord"));
}

void UnitWordEditListPage::deleteWord(int row)
{
    if (UnitWordEditListController *owner = controller())
        platform::runAndReport(owner->deleteWord(row), reportAs("deleteWord"));
}

void UnitWordEditListPage::showUnitPicker() { platform::runAndReport(showUnitPickerNow(), reportAs("showUnitPicker")); }

QCoro::Task<void> UnitWordEditListPage::showUnitPickerNow()
{
    UnitWordEditListController *owner = controller();
    if (!owner)
        co_return;
    const QPointer<UnitWordEditListPage> self(this);
    const auto keep = owner->retain();
    auto asking = owner->loadUnits();
    std::vector<SelfBookUnitDataBean> units = co_await std::move(asking);
    // An empty list leaves the former labels in place and the drawer closed. The controller is
    // checked again because it may have gone while the units were loading.
    if (!self || !self->controller() || units.empty())
        co_return;
    // The units are stored and announced before the drawer is requested, so it opens with the new
    // labels and mark.
    units_ = std::move(units);
    emit unitsChanged();
    emit drawerRequested();
}

void UnitWordEditListPage::chooseUnit(int index)
{
    UnitWordEditListController *owner = controller();
    // The index refers to the units last loaded by showUnitPickerNow; before that the list is
    // empty and every index is refused.
    if (!owner || index < 0 || index >= static_cast<int>(units_.size()))
        return;
    const SelfBookUnitDataBean &unit = units_[static_cast<std::size_t>(index)];
    platform::runAndReport(owner->switchUnit(unit.courseId.value_or(0), unit.courseName.value_or(QString())),
                           reportAs("switchUnit"));
    // unitIndex() and title() read the unit from the controller, so both signals are sent to have
    // them read again without waiting for the new words.
    emit unitsChanged();
    emit stateChanged();
}

void UnitWordEditListPage::addWord()
{
    const UnitWordEditListController *owner = controller();
    const auto router = appRouter();
    if (!owner || !router || !loadsWords())
        return;
    // The unit shown now, also after a switch in the drawer.
    router::AddWordsParams params;
    params.bookId = bookId();
    params.unitId = QString::number(owner->unitId());
    params.unitName = owner->unitName();
    // Started and not awaited; routeVisibleNow does the refresh when the page is shown again.
    startPush(params.push(*router));
}

void UnitWordEditListPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

QCoro::Task<void> UnitWordEditListPage::routeVisibleNow()
{
    UnitWordEditListController *owner = controller();
    // Without data there is nothing to refresh silently: the first load is still running or has
    // failed, and retry() covers the latter.
    if (!owner || !shownState())
        co_return;
    const QPointer<UnitWordEditListPage> self(this);
    const auto keep = owner->retain();
    std::function<QCoro::Task<void>()> refresh = [owner] { return owner->refreshAll(); };
    // self is tested first, so a destroyed page answers false without asking the controller.
    std::function<bool()> stillShown = [self, owner] { return self && owner->mounted(); };
    auto refreshing = shared::refreshSilently(std::move(refresh), std::move(stillShown));
    co_await std::move(refreshing);
}

} // namespace movra::features::wordbook::my_book

#include "moc_unit_word_edit_list_page.cpp"
