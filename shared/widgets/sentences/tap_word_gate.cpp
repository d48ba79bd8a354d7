/*
 * Limits how quickly word taps follow one another and runs the lookup for a tapped word. accept
 * and lookup are independent here, so a caller that wants the limit asks accept first.
 */
#include "tap_word_gate.h"

#include "js_promise_wait.h"
#include "word_tap_handler.h"

#include "platform/async/clock.h"

#include <QPointer>
#include <QQuickItem>

namespace movra::shared {

namespace {
bool tapWordViewShown(const QPointer<QQuickItem> &view)
{
    return view && view->window() && view->isVisible();
}
} // namespace

bool TapWordGate::accept()
{
    const qint64 now = platform::Clock::instance().monotonicMs();
    // A refused tap leaves lastTapAt_ alone, so the gap is counted from the last accepted tap.
    if (lastTapAt_ && now - *lastTapAt_ < kMinGapMs)
        return false;
    lastTapAt_ = now;
    return true;
}

void TapWordGate::lookup(QQuickItem *view, const QString &word, const QJSValue &beforeLookup)
{
    lookupWord(view, word, beforeLookup);
}

QCoro::Task<void> TapWordGate::lookupWord(QQuickItem *view, QString word, QJSValue beforeLookup)
{
    QPointer<QQuickItem> guard = view;
    if (beforeLookup.isCallable()) {
        const bool prepared = co_await callJsAndWait(view, beforeLookup);
        // The view may have been destroyed or hidden while the callback ran.
        if (!prepared || !tapWordViewShown(guard))
            co_return;
    }
    // Fetched after the wait, so the handler current at that moment gets the word.
    const WordTapHandler handler = WordTapScope::currentHandler();
    co_await handler(guard.data(), std::move(word));
}

} // namespace movra::shared

#include "moc_tap_word_gate.cpp"
