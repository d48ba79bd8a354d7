/*
 * Waits until a window has put a fresh frame on the screen, then emits shown(). request() makes a
 * new State, watch() ties it to the window's render signals, and the first swap after a
 * synchronisation queues finish() to the UI thread; the limit timer ends in the same finish(). The
 * State pointer also identifies the request, so a late callback of a dropped one changes nothing.
 */
#include "platform/router/shown_frame_watch.h"

#include <QLoggingCategory>
#include <QQuickWindow>

#include <atomic>

namespace movra::platform {

namespace {
Q_LOGGING_CATEGORY(arrivalLog, "movra.arrival", QtWarningMsg)
} // namespace

// Shared with the render thread, which marks the synchronisation and the
// swap; only the UI thread reads `watch`.
struct ShownFrameWatch::State
{
    std::atomic_bool synced{false};
    std::atomic_bool swapped{false};
    QPointer<ShownFrameWatch> watch;
};

ShownFrameWatch::ShownFrameWatch(QObject *parent) : QObject(parent)
{
    limit_.setSingleShot(true);
    limit_.setInterval(kLimitMs);
    connect(&limit_, &QTimer::timeout, this, [this] {
        if (state_)
            finish(state_);
    });
}

ShownFrameWatch::~ShownFrameWatch()
{
    drop();
}

void ShownFrameWatch::request(QQuickItem *item)
{
    const bool wasPending = pending();
    drop();
    auto state = std::make_shared<State>();
    state->watch = this;
    state_ = state;
    limit_.start();
    // A request that replaces a pending one leaves pending() true, so nothing is signalled.
    if (!wasPending)
        emit pendingChanged();
    if (item && !item->window()) {
        placed_ = connect(item, &QQuickItem::windowChanged, this, [this, state](QQuickWindow *window) {
            if (state == state_ && window) {
                disconnect(placed_);
                watch(window, state);
            }
        });
        return;
    }
    // A null item has no window to watch, so its request ends by the limit.
    watch(item ? item->window() : nullptr, state);
}

void ShownFrameWatch::watch(QQuickWindow *window, const std::shared_ptr<State> &state)
{
    if (!window || !window->isExposed())
        return; // no frame will come; the limit ends the wait
    // The UI thread is held while the render thread synchronises, so every
    // synchronisation heard here began after this request.
    synced_ = connect(window, &QQuickWindow::afterSynchronizing, window, [state] { state->synced = true; },
                      Qt::DirectConnection);
    // Runs directly on the thread that emits the signal, so it captures the shared State and not
    // `this`, which may be gone by then.
    swapped_ = connect(
        window, &QQuickWindow::frameSwapped, window,
        [state, window] {
            // A swap before any synchronisation shows older content; the exchange lets only the
            // first valid swap queue finish().
            if (!state->synced || state->swapped.exchange(true))
                return;
            QMetaObject::invokeMethod(
                window,
                [state] {
                    if (state->watch)
                        state->watch->finish(state);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    // An idle scene renders nothing by itself, so a frame is asked for.
    window->update();
}

void ShownFrameWatch::cancel()
{
    const bool wasPending = pending();
    drop();
    if (wasPending)
        emit pendingChanged();
}

void ShownFrameWatch::tell(const QString &word, QObject *who) const
{
    qCInfo(arrivalLog, "%s %llx", qPrintable(word), static_cast<unsigned long long>(reinterpret_cast<quintptr>(who)));
}

void ShownFrameWatch::finish(const std::shared_ptr<State> &state)
{
    if (state != state_)
        return;
    // Dropping first means that slots of both signals find the old request gone and may start a
    // new one.
    drop();
    emit pendingChanged();
    emit shown();
}

void ShownFrameWatch::drop()
{
    disconnect(placed_);
    disconnect(synced_);
    disconnect(swapped_);
    limit_.stop();
    // A finish() already queued still holds this State; the null pointer turns it into a no-op.
    if (state_)
        state_->watch = nullptr;
    state_.reset();
}

} // namespace movra::platform
