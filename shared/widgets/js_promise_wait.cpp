/*
 * Turns what a JavaScript callback returns into a coroutine result of true or false. The `then` of
 * a promise-like object receives two methods of a temporary watcher object; the first one called
 * fixes the outcome and emits the signal on which the coroutine is suspended.
 */
#include "js_promise_wait.h"

#include <QJSEngine>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace movra::shared {

void JsPromiseWatcher::fulfil(const QJSValue &)
{
    if (outcome_)
        return;
    outcome_ = true;
    emit settled(true);
}

void JsPromiseWatcher::reject(const QJSValue &)
{
    if (outcome_)
        return;
    outcome_ = false;
    emit settled(false);
}

QCoro::Task<bool> awaitJsResult(QObject *context, QJSValue result)
{
    if (result.isError())
        co_return false;
    if (!result.isObject() || !result.property(QStringLiteral("then")).isCallable())
        co_return true;
    QJSEngine *engine = context ? qjsEngine(context) : nullptr;
    if (!engine)
        co_return false;
    auto watcher = std::make_unique<JsPromiseWatcher>();
    // The unique_ptr owns the watcher, so the engine's garbage collector must not delete it along
    // with its wrapper.
    QJSEngine::setObjectOwnership(watcher.get(), QJSEngine::CppOwnership);
    const QJSValue receiver = engine->newQObject(watcher.get());
    // The engine's end also ends the wait.
    QObject::connect(engine, &QObject::destroyed, watcher.get(), [w = watcher.get()] { w->reject(); });
    result.property(QStringLiteral("then"))
        .callWithInstance(result, {receiver.property(QStringLiteral("fulfil")), receiver.property(QStringLiteral("reject"))});
    // A custom `then` may settle during the call itself. The signal has then already been emitted,
    // and waiting for it would never end.
    if (watcher->outcome())
        co_return *watcher->outcome();
    const auto fulfilled = co_await qCoro(watcher.get(), &JsPromiseWatcher::settled);
    co_return fulfilled;
}

QCoro::Task<bool> callJsAndWait(QObject *context, QJSValue callback)
{
    if (!callback.isCallable())
        co_return true;
    // QJSValue::call hands back a thrown error as an error value, which awaitJsResult turns into
    // false.
    const QJSValue result = callback.call();
    const bool ok = co_await awaitJsResult(context, result);
    co_return ok;
}

} // namespace movra::shared

#include "moc_js_promise_wait.cpp"
