/*
 * Runs the confirm-then-clear flow of a button as one coroutine. busy_ is its lock: tap sets it
 * and ignores further taps until confirmAndClear has released it.
 */
#include "ai_clear_chat_action.h"

#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/js_promise_wait.h"

#include "core/logger/app_log.h"
#include "platform/async/run_and_report.h"

#include <QPointer>

namespace movra::features::spoken {

void AiClearChatAction::setClear(const QJSValue &clear)
{
    clear_ = clear;
    emit clearChanged();
}

void AiClearChatAction::tap()
{
    if (busy_)
        return;
    setBusy(true);
    platform::runAndReport(confirmAndClear(), [](std::exception_ptr error) {
        core::AppLog::error(QStringLiteral("清除对话记录失败"), error);
    });
}

QCoro::Task<void> AiClearChatAction::confirmAndClear()
{
    // Becomes null when this object is destroyed while the dialog or the script is awaited, so it
    // is tested after each await before a member is touched.
    const QPointer<AiClearChatAction> self(this);
    shared::ConfirmOptions options;
    options.width = kWidth;
    std::optional<bool> confirmed;
    try {
        confirmed = co_await shared::ConfirmPopupDialog::show(kTitle, kMessage, options);
    } catch (...) {
        if (self)
            setBusy(false);
        throw;
    }
    if (!self)
        co_return;
    // An answer without a value differs from true, so it counts as a refusal.
    if (confirmed == true) {
        const bool done = co_await shared::callJsAndWait(this, clear_);
        if (!self)
            co_return;
        if (done)
            emit cleared();
    }
    setBusy(false);
}

void AiClearChatAction::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

} // namespace movra::features::spoken
