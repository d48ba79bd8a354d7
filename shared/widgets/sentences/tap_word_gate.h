#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

namespace movra::shared {

// The tap rule of one tappable word (TapWord.qml): a tap less than 300 ms
// after the last accepted one is ignored and does not move the mark; the
// time comes from the process clock.
class TapWordGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qint64 kMinGapMs = 300;

    using QObject::QObject;

    // True when the tap counts; the mark moves to now.
    Q_INVOKABLE bool accept();

    // The lookup of an accepted tap without a tap action of its own:
    // waits for `beforeLookup` (a QML function, may return a promise) when
    // callable, stops when it failed or `view` is gone or no longer shown,
    // then calls the scope's word tap handler read at that moment.
    Q_INVOKABLE void lookup(QQuickItem *view, const QString &word, const QJSValue &beforeLookup = QJSValue());

    // The same as a task, for C++ callers and tests.
    static QCoro::Task<void> lookupWord(QQuickItem *view, QString word, QJSValue beforeLookup);

private:
    std::optional<qint64> lastTapAt_;
};

} // namespace movra::shared
