/*
 * Feeds the unit list editor's QML from one provider's state and turns its taps and typed texts
 * into controller calls. watch subscribes to the route's book and passes values to stateArrived;
 * the getters read the snapshot stored there. Edits look up the controller at the moment of use
 * and run as coroutines started with runAndReport, so the invokables return without waiting. The
 * flags for names being saved live in the page and not in the state, and are cleared once the call
 * ends, failed or not. The route's record has to be set before componentComplete, which fixes the
 * book being watched.
 */
#include "features/wordbook/my_book/presentation/pages/unit_list_edit_page.h"

#include "features/wordbook/my_book/presentation/providers/unit_list_edit_controller.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/layout/window_insets.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/dialogs/app_text_input_dialog.h"

#include <QPointer>

namespace movra::features::wordbook::my_book {

namespace {

// The flow name is appended to the page's name, so "submitName" is reported as "UnitListEditPage
// submitName"; it is read as Latin-1, so keep these names plain ASCII.
platform::FailureReport unitListReportAs(const char *flow)
{
    return core::logFailureAs(QStringLiteral("UnitListEditPage ") + QString::fromLatin1(flow));
}

} // namespace

UnitListEditPage::UnitListEditPage(QObject *parent) : QObject(parent) {}

UnitListEditPage::~UnitListEditPage() = default;

platform::Container *UnitListEditPage::container() const
{
    // A container given through setContainer wins over the engine's; callers still check the
    // result for null.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void UnitListEditPage::componentComplete()
{
    platform::Container *scope = container();
    // Without a container started_ stays false, so controller() gives null and the editing calls
    // do nothing.
    if (started_ || !scope)
        return;
    // Set before watch, because watch emits stateChanged at once and a handler that reaches
    // controller() then needs started_ to be true.
    started_ = true;
    watch(*scope);
}

QVariant UnitListEditPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void UnitListEditPage::setRouteParams(const QVariant &params)
{
    // The record is frozen once started: the subscription and controller() are both keyed by its
    // bookId and would otherwise refer to different books. A value of another type is ignored and
    // the earlier record stays.
    if (started_ || !params.canConvert<router::UnitListEditParams>())
        return;
    params_ = params.value<router::UnitListEditParams>();
    emit paramsChanged();
}

void UnitListEditPage::watch(platform::Container &scope)
{
    // Without a record nothing is subscribed and state_ keeps its initial loading value, so body()
    // stays "loading".
    if (!params_)
        return;
    subscription_ = scope.listen(unitListEditControllerProvider(params_->bookId),
                                 [this](const platform::AsyncValue<UnitListEditState> &value) { stateArrived(value); });
    // Shows the value the provider holds right now instead of waiting for its next change.
    stateArrived(subscription_.read());
}

void UnitListEditPage::stateArrived(const platform::AsyncValue<UnitListEditState> &value)
{
    // Stored before the signal, since the bindings read state_ again as soon as it fires.
    state_ = value;
    emit stateChanged();
}

QString UnitListEditPage::body() const
{
    // The value is asked for first, so a state holding both a value and an error keeps the content
    // on screen.
    if (state_.hasValue())
        return QStringLiteral("content");
    if (state_.hasError())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QVariant UnitListEditPage::loadError() const
{
    // Follows the order in body(): a message is given just when body() is "error", else a null
    // QVariant.
    return state_.hasError() && !state_.hasValue() ? QVariant(core::userFacingErrorMessage(state_.error()))
                                                   : QVariant();
}

QString UnitListEditPage::bookName() const
{
    const UnitListEditState *shown = shownState();
    return shown ? shown->bookName.value_or(QString()) : QString();
}

QString UnitListEditPage::bookCover() const
{
    const UnitListEditState *shown = shownState();
    return shown ? shown->bookCover.value_or(QString()) : QString();
}

QString UnitListEditPage::createTimeStr() const
{
    const UnitListEditState *shown = shownState();
    return shown ? shown->createTimeStr.value_or(QString()) : QString();
}

QVariantList UnitListEditPage::units() const
{
    QVariantList rows;
    const UnitListEditState *shown = shownState();
    if (!shown)
        return rows;
    const int count = static_cast<int>(shown->unitList.size());
    for (int i = 0; i < count; ++i) {
        // A missing courseId becomes 0 here and in savingUnits_ alike, so QML can match a row with
        // its saving mark by this id.
        const SelfBookUnitDataBean &unit = shown->unitList[static_cast<std::size_t>(i)];
        rows.push_back(QVariantMap{
            {QStringLiteral("courseId"), unit.courseId.value_or(0)},
            {QStringLiteral("courseName"), unit.courseName.value_or(QString())},
            {QStringLiteral("canMoveUp"), UnitListEditController::canMove(i, UnitListEditController::kMoveUp, count)},
            {QStringLiteral("canMoveDown"),
             UnitListEditController::canMove(i, UnitListEditController::kMoveDown, count)}});
    }
    return rows;
}

QVariantList UnitListEditPage::savingUnits() const
{
    // QSet has no fixed order, so use the result to test membership, not positions.
    QVariantList ids;
    for (const qint64 id : savingUnits_)
        ids.push_back(id);
    return ids;
}

UnitListEditController *UnitListEditPage::controller() const
{
    platform::Container *scope = container();
    // exists() is asked before read(), so a provider that isn't there gives null. Null means there
    // is nothing to act on, and the callers return quietly.
    if (!started_ || !scope || !params_ || !scope->exists(unitListEditControllerProvider(params_->bookId)))
        return nullptr;
    return &scope->read(unitListEditControllerProvider(params_->bookId).notifier());
}

void UnitListEditPage::retry()
{
    if (!controller())
        return;
    // A non-null controller() implies a container and a record, which is why both are used here
    // without another check.
    container()->invalidate(unitListEditControllerProvider(params_->bookId));
}

void UnitListEditPage::toastEditFailure(const std::exception_ptr &failure)
{
    if (!core::wasNetworkErrorNotified(failure))
        core::AppToast::show(QStringLiteral("修改失败：") + core::userFacingErrorMessage(failure));
}

bool UnitListEditPage::startEditName()
{
    // Editing and saving exclude each other: a new edit can't begin until the running rename has
    // cleared savingName_.
    if (editingName_ || savingName_ || !shownState())
        return false;
    editingName_ = true;
    emit nameStateChanged();
    return true;
}

void UnitListEditPage::submitName(const QString &text)
{
    platform::runAndReport(submitNameNow(text), unitListReportAs("submitName"));
}

QCoro::Task<void> UnitListEditPage::submitNameNow(QString text)
{
    // Only the first submit of an edit counts; a repeated loss of focus finds editingName_ already
    // false.
    if (!editingName_ || savingName_)
        co_return;
    // Editing ends before the text is judged, so an empty or unchanged name closes the input too.
    editingName_ = false;
    emit nameStateChanged();
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        core::AppToast::show(QStringLiteral("请先输入书名"));
        co_return;
    }
    UnitListEditController *owner = controller();
    // The trimmed text is compared, so "Abc " over the name "Abc" sends nothing.
    if (!owner || name == bookName())
        co_return;
    // The page can be destroyed during the wait: self tells whether members may still be touched,
    // while keep holds the controller's retain handle until the coroutine ends.
    const QPointer<UnitListEditPage> self(this);
    const auto keep = owner->retain();
    savingName_ = true;
    emit nameStateChanged();
    try {
        co_await owner->renameBook(name);
    } catch (...) {
        // The failure stops here, so the lines below also run after an error; otherwise
        // savingName_ would stay true and block further edits.
        if (self)
            toastEditFailure(std::current_exception());
    }
    if (!self)
        co_return;
    savingName_ = false;
    emit nameStateChanged();
}

// The return value is what the input shows next. With the old name "Unit 1", the text " Unit 1 "
// gives back "Unit 1" and sends nothing, while "Unit 2 " comes back as typed and "Unit 2" is sent.
// A bad index or a unit still being saved also returns the text as typed, without a save.
QString UnitListEditPage::saveUnitName(int index, const QString &text)
{
    const UnitListEditState *shown = shownState();
    if (!shown || index < 0 || index >= static_cast<int>(shown->unitList.size()))
        return text;
    const SelfBookUnitDataBean &unit = shown->unitList[static_cast<std::size_t>(index)];
    const QString old = unit.courseName.value_or(QString());
    // Saves are tracked by courseId and not by row, because a move changes a unit's row.
    if (savingUnits_.contains(unit.courseId.value_or(0)))
        return text;
    const QString name = text.trimmed();
    if (name.isEmpty() || name == old)
        return old;
    platform::runAndReport(saveUnitNameNow(index, text), unitListReportAs("saveUnitName"));
    return text;
}

QCoro::Task<void> UnitListEditPage::saveUnitNameNow(int index, QString text)
{
    UnitListEditController *owner = controller();
    const UnitListEditState *shown = shownState();
    // The checks of saveUnitName are repeated because this coroutine can also be called directly.
    if (!owner || !shown || index < 0 || index >= static_cast<int>(shown->unitList.size()))
        co_return;
    // Copied before the wait: shown points into state_, which stateArrived may replace in the
    // meantime, and the id is needed again to clear the mark.
    const qint64 courseId = shown->unitList[static_cast<std::size_t>(index)].courseId.value_or(0);
    const QString name = text.trimmed();
    if (savingUnits_.contains(courseId) || name.isEmpty()
        || name == shown->unitList[static_cast<std::size_t>(index)].courseName.value_or(QString()))
        co_return;
    const QPointer<UnitListEditPage> self(this);
    const auto keep = owner->retain();
    // One id per running save, so several units can be saved at the same time while a second save
    // of one unit is refused.
    savingUnits_.insert(courseId);
    emit savingUnitsChanged();
    try {
        co_await owner->renameUnit(index, name);
    } catch (...) {
        if (self)
            toastEditFailure(std::current_exception());
    }
    if (!self)
        co_return;
    // Reached after a failure as well, so the unit's name can be edited again.
    savingUnits_.remove(courseId);
    emit savingUnitsChanged();
}

void UnitListEditPage::moveUnit(int index, int moveType)
{
    if (UnitListEditController *owner = controller())
        platform::runAndReport(owner->moveUnit(index, moveType), unitListReportAs("moveUnit"));
}

// Deletes without asking; confirmDeleteUnit is the way that asks first.
void UnitListEditPage::deleteUnit(int index)
{
    if (UnitListEditController *owner = controller())
        platform::runAndReport(owner->deleteUnit(index), unitListReportAs("deleteUnit"));
}

void UnitListEditPage::confirmDeleteUnit(int index)
{
    platform::runAndReport(confirmDeleteUnitNow(index), unitListReportAs("confirmDeleteUnit"));
}

QCoro::Task<void> UnitListEditPage::confirmDeleteUnitNow(int index)
{
    // Checked before the dialog, so no question appears when nothing could be deleted.
    if (!controller())
        co_return;
    const QPointer<UnitListEditPage> self(this);
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("确定");
    const std::optional<bool> answer =
        co_await shared::ConfirmPopupDialog::show(QStringLiteral("删除"), QStringLiteral("是否删除当前单元及单元内单词？"),
                                                  options);
    // An empty answer counts as no. deleteUnit looks the controller up again, as it may have gone
    // while the dialog was open.
    if (self && answer.value_or(false))
        deleteUnit(index);
}

void UnitListEditPage::showAddUnitDialog()
{
    platform::runAndReport(showAddUnitDialogNow(), unitListReportAs("showAddUnitDialog"));
}

QCoro::Task<void> UnitListEditPage::showAddUnitDialogNow()
{
    if (!controller())
        co_return;
    const QPointer<UnitListEditPage> self(this);
    shared::AppTextInputDialog::Options options;
    options.title = QStringLiteral("新增单元");
    options.hintText = QStringLiteral("请输入词本单元标题");
    options.maxLength = kUnitNameLimit;
    options.confirmLabel = QStringLiteral("确认");
    options.emptyMessage = QStringLiteral("请先输入单元标题");
    const std::optional<QString> text = co_await shared::AppTextInputDialog::show(std::move(options));
    // No text means no unit is added; otherwise addUnit trims it and drops a text of spaces alone.
    if (self && text)
        addUnit(*text);
}

void UnitListEditPage::addUnit(const QString &text)
{
    const QString name = text.trimmed();
    UnitListEditController *owner = controller();
    if (owner && !name.isEmpty())
        platform::runAndReport(owner->addUnit(name), unitListReportAs("addUnit"));
}

bool UnitListEditPage::keyboardVisible(QQuickItem *item)
{
    return core::keyboardVisibleOf(item);
}

void UnitListEditPage::changeCover()
{
    platform::runAndReport(changeCoverNow(), unitListReportAs("changeCover"));
}

QCoro::Task<void> UnitListEditPage::changeCoverNow()
{
    platform::Container *scope = container();
    if (!controller() || !scope)
        co_return;
    const QPointer<UnitListEditPage> self(this);
    // Copied into the coroutine, so the hooks stay available while the picker is open.
    const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
    QPointer<QObject> view(parent());
    const std::optional<QString> path = co_await hooks.pickPhoto(view);
    // Ending the picker without a path changes nothing and shows no toast.
    if (!self || !path)
        co_return;
    // Looked up again after the picker, since the controller seen before the wait may no longer
    // exist.
    UnitListEditController *owner = controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    bool changed = true;
    try {
        co_await owner->changeCover(*path);
    } catch (...) {
        // The failure is reduced to this flag, so the user sees the fixed "上传失败" and the exception
        // doesn't reach the report.
        changed = false;
    }
    if (self)
        core::AppToast::show(changed ? QStringLiteral("修改成功") : QStringLiteral("上传失败"));
}

} // namespace movra::features::wordbook::my_book

#include "moc_unit_list_edit_page.cpp"
