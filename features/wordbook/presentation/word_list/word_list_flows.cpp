/*
 * Lets QML start the two word-list dialogs, the master toggle and the remove confirmation, without
 * waiting for them. JS callbacks are wrapped so that they run only while their context object
 * lives.
 */
#include "features/wordbook/presentation/word_list/word_list_flows.h"

#include "features/wordbook/presentation/word_list/master_confirm_store.h"
#include "features/wordbook/presentation/word_list/master_toggle.h"
#include "features/wordbook/presentation/word_list/remove_word_confirm.h"

#include "shared/widgets/sentences/js_promise_wait.h"

#include <QPointer>

namespace movra::features::wordbook {
namespace {

WordListAction wordListJsAction(QPointer<QObject> context, QJSValue callback)
{
    // The captures live in the closure, not in the coroutine frame, so whoever runs the action
    // must keep it until its task ends.
    return [context, callback]() -> QCoro::Task<void> {
        if (context)
            co_await shared::callJsAndWait(context, callback);
    };
}

// Takes the task by value so the frame owns it while the dialog is open; the callers drop the
// returned task.
QCoro::Task<void> wordListFlowsDetach(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // The dialog could not open (no layer): nothing runs.
    }
}

} // namespace

WordListFlows::WordListFlows(QObject *parent) : QObject(parent) {}

void WordListFlows::toggleMaster(QObject *context, bool marking, const QJSValue &action)
{
    QPointer<QObject> guarded(context);
    wordListFlowsDetach(handleMasterToggle(guarded, marking, wordListJsAction(guarded, action),
                                           *MasterConfirmStore::instance()));
}

void WordListFlows::confirmRemove(QObject *context, const QJSValue &cancel, const QJSValue &confirm)
{
    QPointer<QObject> guarded(context);
    // A page destroyed while the dialog is open gets no call.
    auto cancelAction = [guarded, cancel]() mutable {
        if (guarded && cancel.isCallable())
            cancel.call();
    };
    wordListFlowsDetach(showRemoveWordConfirmFlow(guarded, std::move(cancelAction), wordListJsAction(guarded, confirm)));
}

} // namespace movra::features::wordbook

#include "moc_word_list_flows.cpp"
