/*
 * Drives a refresh or load-more task from its callback to its reported result and keeps the footer
 * in step with the paging state. refresh and loadMore wrap a QML callback as a coroutine for run,
 * which awaits it, waits out the frame, clears busy_ and reports through end. The paging setters
 * only queue syncFooter, which gives way to a running task; run therefore calls it again once that
 * task has ended.
 */
#include "app_refresh_controller.h"

#include "js_promise_wait.h"

#include <QPointer>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <exception>

namespace movra::shared {

namespace {
QCoro::Task<void> refreshNextEventLoopTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(0));
    co_await timer;
}
} // namespace

AppRefreshController::AppRefreshController(QObject *parent)
    : QObject(parent)
    , frameWait_(&refreshNextEventLoopTurn)
{
    // After the first frame.
    scheduleFooterSync();
}

void AppRefreshController::setHasMore(bool hasMore)
{
    if (hasMore == hasMore_)
        return;
    hasMore_ = hasMore;
    emit inputsChanged();
    scheduleFooterSync();
}

void AppRefreshController::setLoadMoreAvailable(bool available)
{
    if (available == loadMoreAvailable_)
        return;
    loadMoreAvailable_ = available;
    emit inputsChanged();
    scheduleFooterSync();
}

void AppRefreshController::scheduleFooterSync()
{
    // Queued, so that inputs changed together in one turn are compared after they have settled; a
    // second queued call then finds nothing left to do.
    QMetaObject::invokeMethod(this, &AppRefreshController::syncFooter, Qt::QueuedConnection);
}

void AppRefreshController::end(Task task, Outcome outcome)
{
    if (task == Refresh) {
        emit refreshEnded(outcome);
        return;
    }
    // None keeps the footer's previous result, and a repeated result emits no change, yet
    // loadEnded still fires either way.
    if (outcome != None && footerResult_ != outcome) {
        footerResult_ = outcome;
        emit footerResultChanged();
    }
    emit loadEnded(outcome);
}

void AppRefreshController::resetFooter()
{
    if (footerResult_ == None)
        return;
    footerResult_ = None;
    emit footerResultChanged();
}

void AppRefreshController::syncFooter()
{
    if (busy_)
        return;
    const bool footerNoMore = footerResult_ == NoMore;
    if (noMore() == footerNoMore)
        return;
    if (noMore())
        end(LoadMore, NoMore);
    else
        resetFooter();
}

QCoro::Task<AppRefreshController::Outcome> AppRefreshController::run(Task task, Callback callback)
{
    if (busy_ || isLoading_) {
        end(task, None);
        co_return None;
    }
    if (task == LoadMore && !hasMore_) {
        end(task, NoMore);
        co_return NoMore;
    }
    // The page may destroy the controller during either wait below, so members are touched only
    // after this pointer is checked again.
    QPointer<AppRefreshController> self = this;
    busy_ = true;
    emit busyChanged();
    Outcome outcome = Success;
    try {
        if (callback)
            co_await callback();
    } catch (...) {
        outcome = Failed;
    }
    if (!self)
        co_return outcome;
    // A local copy keeps the callable alive through the wait even if setFrameWait replaces the
    // member meanwhile.
    Callback wait = frameWait_;
    if (wait)
        co_await wait();
    if (!self)
        co_return outcome;
    busy_ = false;
    emit busyChanged();
    // hasMore_ is read only now because the callback may have changed it: a load that succeeds and
    // clears it ends as NoMore.
    if (task == LoadMore && outcome == Success && !hasMore_)
        outcome = NoMore;
    end(task, outcome);
    syncFooter();
    co_return outcome;
}

namespace {
AppRefreshController::Callback refreshJsCallback(AppRefreshController *owner, QJSValue callback)
{
    // The coroutine reads its captures from this closure, which stays alive because run holds the
    // callback in its own frame.
    return [owner, callback]() -> QCoro::Task<void> {
        const bool ok = co_await callJsAndWait(owner, callback);
        if (!ok)
            throw std::runtime_error("refresh task failed");
    };
}
} // namespace

void AppRefreshController::refresh(const QJSValue &callback)
{
    run(Refresh, refreshJsCallback(this, callback));
}

void AppRefreshController::loadMore(const QJSValue &callback)
{
    run(LoadMore, refreshJsCallback(this, callback));
}

} // namespace movra::shared

#include "moc_app_refresh_controller.cpp"
