/*
 * Shared base behaviour for pages that load a provider's value and show it in QML. Subscribing
 * waits until the component is complete; after that, setting a container subscribes again.
 * Subclasses supply watch() and reload(), while word taps and retries start here as coroutines
 * that nobody awaits.
 */
#include "elaboration_page_model.h"

#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_dialog.h"

#include "platform/state/engine_container.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"

namespace movra::features::wordbook::word_elaboration {

ElaborationPageModel::ElaborationPageModel(QObject *parent) : QObject(parent) {}

ElaborationPageModel::~ElaborationPageModel() = default;

void ElaborationPageModel::setContainer(platform::Container *container)
{
    container_ = container;
    // Before completion the container is only stored, and componentComplete() subscribes with it.
    if (complete_)
        watch();
}

void ElaborationPageModel::setView(QQuickItem *view)
{
    if (view == view_)
        return;
    view_ = view;
    // The audio gets the new item before viewChanged is emitted, so handlers find both in step.
    audio_.setItem(view);
    emit viewChanged();
}

platform::Container *ElaborationPageModel::container() const
{
    // A container set explicitly wins over the engine's.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void ElaborationPageModel::componentComplete()
{
    complete_ = true;
    watch();
}

void ElaborationPageModel::setState(shared::QmlAsyncValue state)
{
    state_ = std::move(state);
    emit stateChanged();
}

void ElaborationPageModel::tapWord(const QString &word)
{
    if (word.isEmpty() || !view_)
        return;
    platform::runAndReport(WordMeaningDialog::show(view_.data(), word),
                           core::logFailureAs(QStringLiteral("WordElaboration.tapWord 失败")));
}

void ElaborationPageModel::stop()
{
    audio_.stop();
}

void ElaborationPageModel::retry(const QJSValue &resolve)
{
    platform::runAndReport(runRetry(resolve));
}

// The callback is taken by value because a reference could dangle once the coroutine suspends.
QCoro::Task<void> ElaborationPageModel::runRetry(QJSValue resolve)
{
    // The page may be destroyed during the reload; the guard then skips the callback.
    const QPointer<ElaborationPageModel> self(this);
    platform::Container *scope = container();
    if (scope) {
        try {
            co_await reload(*scope);
        } catch (...) {
            // The error view shows the failure; the button is ready again.
        }
    }
    // Also reached without a container or after a failed reload, so the waiting caller is still
    // answered.
    if (self && resolve.isCallable())
        resolve.call();
}

} // namespace movra::features::wordbook::word_elaboration
