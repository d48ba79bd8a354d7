#pragma once

#include <QJSValue>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::shared {

// Waits for what a QML callback returned: a promise (or any object with a
// callable `then`) until it settles, anything else at once. True when it
// fulfilled or was no promise; false when it rejected or the engine of
// `context` went away. `context` is an object made by that engine.
QCoro::Task<bool> awaitJsResult(QObject *context, QJSValue result);

// Calls `callback` (when callable) and waits for its result as above; a
// thrown error counts as a rejection.
QCoro::Task<bool> callJsAndWait(QObject *context, QJSValue callback);

// The receiver of a promise's settlement; used by awaitJsResult.
class JsPromiseWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void fulfil(const QJSValue &value = QJSValue());
    Q_INVOKABLE void reject(const QJSValue &error = QJSValue());

    // Set once settled; later calls change nothing.
    const std::optional<bool> &outcome() const { return outcome_; }

signals:
    void settled(bool fulfilled);

private:
    std::optional<bool> outcome_;
};

} // namespace movra::shared
