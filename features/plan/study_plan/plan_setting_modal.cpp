/*
 * Runs the plan setting dialog from opening to outcome. show creates the modal, hands it to the
 * QML view and waits for the view to close; meanwhile the view records choices in the modal and
 * calls save or requestReset. The flags saving_, open_ and resetRequested_ decide which calls
 * still act, and after the wait show reads the reset flag to choose between running the reset
 * action and returning the save's result.
 */
#include "features/plan/study_plan/plan_setting_modal.h"

#include "shared/widgets/app_dialogs.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace movra::features::plan::study_plan {

namespace {

const QUrl kView(QStringLiteral("qrc:/qt/qml/Movra/Features/Plan/StudyPlan/qml/PlanSettingModal.qml"));

std::size_t optionCount(const PlanSettingInfoBean &settingInfo)
{
    return settingInfo.setUpList ? settingInfo.setUpList->size() : 0;
}

} // namespace

PlanSettingModal::PlanSettingModal(QString bookName, PlanSettingInfoBean settingInfo, SaveAction save,
                                   QObject *parent)
    : QObject(parent), bookName_(std::move(bookName)), settingInfo_(std::move(settingInfo)), save_(std::move(save))
{
    // Taken from the member, as the parameter has been moved from. A save without any choice by
    // the pupil then sends these initial values.
    setIndex_ = initialIndexOf(settingInfo_);
    sortType_ = initialSortTypeOf(settingInfo_);
}

PlanSettingModal::~PlanSettingModal() = default;

int PlanSettingModal::initialIndexOf(const PlanSettingInfoBean &settingInfo)
{
    const auto count = static_cast<qint64>(optionCount(settingInfo));
    // Without options the upper limit would be -1, below the lower one, which clamp does not
    // allow.
    if (count == 0)
        return 0;
    // With 3 options a default of 7 becomes 2, and -1 becomes 0.
    return static_cast<int>(std::clamp<qint64>(settingInfo.defaultNumIndex.value_or(0), 0, count - 1));
}

int PlanSettingModal::initialSortTypeOf(const PlanSettingInfoBean &settingInfo)
{
    return static_cast<int>(settingInfo.planOrder.value_or(1));
}

QCoro::Task<std::optional<bool>> PlanSettingModal::show(QQuickItem *opener, QString bookName, ResetAction reset,
                                                        SaveAction save, PlanSettingInfoBean settingInfo)
{
    auto *modal = new PlanSettingModal(std::move(bookName), std::move(settingInfo), std::move(save));
    // The modal has no QObject parent here; the guard turns null if it is destroyed while the
    // dialog is shown.
    QPointer<PlanSettingModal> guard(modal);
    const QVariantMap properties{{QStringLiteral("modal"), QVariant::fromValue<QObject *>(modal)}};
    shared::DialogOptions options;
    options.opener = opener;
    std::optional<QVariant> result;
    try {
        result = co_await shared::AppDialogs::show(kView, properties, options);
    } catch (...) {
        if (guard)
            guard->deleteLater();
        throw;
    }
    bool resetAsked = false;
    if (guard) {
        resetAsked = guard->resetRequested();
        // A save still running at this point finds the modal closed and ends without a toast or a
        // close signal.
        guard->markClosed();
        guard->deleteLater();
    }
    if (resetAsked) {
        if (reset)
            reset();
        co_return std::nullopt;
    }
    // A dismissed dialog and a false result both give nullopt, so callers get true or nothing.
    if (result && result->toBool())
        co_return true;
    co_return std::nullopt;
}

QVariantList PlanSettingModal::optionsForView() const
{
    QVariantList rows;
    for (const std::vector<qint64> &option : settingInfo_.setUpList.value_or(std::vector<std::vector<qint64>>{})) {
        // An option with fewer than two numbers leaves the missing one as an invalid QVariant
        // instead of reading past its end.
        rows.append(QVariantMap{{QStringLiteral("words"), option.size() > 0 ? QVariant(option[0]) : QVariant()},
                                {QStringLiteral("days"), option.size() > 1 ? QVariant(option[1]) : QVariant()}});
    }
    return rows;
}

void PlanSettingModal::selectIndex(int index)
{
    // Kept as given, without a range check or a signal; it is read when a save starts.
    setIndex_ = index;
}

void PlanSettingModal::selectSortType(int sortType)
{
    if (sortType_ == sortType)
        return;
    sortType_ = sortType;
    emit sortTypeChanged();
}

void PlanSettingModal::save()
{
    // The returned task can be dropped because saveNow catches the save action's failure itself.
    saveNow();
}

QCoro::Task<void> PlanSettingModal::saveNow()
{
    if (saving_ || !open_)
        co_return;
    // Set before the first wait, so a second tap during the save returns at the check above.
    setSaving(true);
    // The modal may be deleted while the save runs, so after the wait members are reached through
    // this pointer only.
    QPointer<PlanSettingModal> self(this);
    std::exception_ptr failure;
    try {
        auto saving = save_(setIndex_, sortType_);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // The save's outcome is dropped once the dialog has gone, including a failure.
    if (!self || !self->open_)
        co_return;
    if (!failure) {
        // Cleared before the signal so that a call made while it is handled already finds the
        // dialog closed. saving_ stays true, as no further save may follow.
        self->open_ = false;
        emit self->closeRequested(true);
        co_return;
    }
    if (!core::wasNetworkErrorNotified(failure))
        core::AppToast::show(core::userFacingErrorMessage(failure));
    // Reached only after a failure; the pupil can then try again.
    self->setSaving(false);
}

void PlanSettingModal::requestReset()
{
    if (!open_)
        return;
    // Set before the close signal, since show looks at it once the dialog has ended. A running
    // save does not prevent this.
    resetRequested_ = true;
    open_ = false;
    emit closeRequested(false);
}

void PlanSettingModal::markClosed()
{
    open_ = false;
}

void PlanSettingModal::setSaving(bool saving)
{
    if (saving_ == saving)
        return;
    saving_ = saving;
    emit savingChanged();
}

} // namespace movra::features::plan::study_plan

#include "moc_plan_setting_modal.cpp"
