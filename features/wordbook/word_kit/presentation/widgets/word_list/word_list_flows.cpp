/*
 * Adapts QML callbacks to the coroutine flows and starts those flows without making the caller
 * wait. Each callback is tied to a guarded context pointer, which is checked again when the
 * callback is about to run.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_flows.h"

#include "features/wordbook/word_kit/data/master_confirm_store.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/master_toggle.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/remove_word_confirm.h"
#include "platform/async/run_and_report.h"

#include "shared/widgets/js_promise_wait.h"

#include <QPointer>

namespace movra::features::wordbook {
namespace {

WordListAction wordListJsAction(QPointer<QObject> context, QJSValue callback)
{
    // The lambda is itself a coroutine and reads its captures through the closure, so the returned
    // action has to stay alive until its task finishes.
    return [context, callback]() -> QCoro::Task<void> {
        if (context)
            co_await shared::callJsAndWait(context, callback);
    };
}

} // namespace

WordListFlows::WordListFlows(QObject *parent) : QObject(parent) {}

void WordListFlows::toggleMaster(QObject *context, bool marking, const QJSValue &action)
{
    // The flow outlives this call, so the raw pointer is wrapped before the first suspension.
    QPointer<QObject> guarded(context);
    // A dialog that cannot open (no layer) ends the flow; nothing runs.
    platform::runAndReport(handleMasterToggle(guarded, marking, wordListJsAction(guarded, action),
                                              *MasterConfirmStore::instance()));
}

void WordListFlows::confirmRemove(QObject *context, const QJSValue &cancel, const QJSValue &confirm)
{
    QPointer<QObject> guarded(context);
    // This wrapper is never an empty function, so whether QML passed something callable is tested
    // here.
    auto cancelAction = [guarded, cancel]() mutable {
        if (guarded && cancel.isCallable())
            cancel.call();
    };
    platform::runAndReport(
        showRemoveWordConfirmFlow(guarded, std::move(cancelAction), wordListJsAction(guarded, confirm)));
}

} // namespace movra::features::wordbook

#include "moc_word_list_flows.cpp"
