#pragma once

// What the clear-history button does on a tap: asks "是否清除当前对话记录？"
// in ConfirmPopupDialog ("清除", width 300); only a confirmation calls
// `clear` and waits for what it returns (a promise is awaited). Taps while
// asking or clearing are ignored.

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace movra::features::spoken {

class AiClearChatAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue clear READ clear WRITE setClear NOTIFY clearChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static inline const QString kTitle = QStringLiteral("清除");
    static inline const QString kMessage = QStringLiteral("是否清除当前对话记录？");
    static constexpr double kWidth = 300;

    using QObject::QObject;

    QJSValue clear() const { return clear_; }
    void setClear(const QJSValue &clear);
    bool busy() const { return busy_; }

    Q_INVOKABLE void tap();

signals:
    void clearChanged();
    void busyChanged();
    // After a confirmed clear has finished without failing.
    void cleared();

private:
    QCoro::Task<void> confirmAndClear();
    void setBusy(bool busy);

    QJSValue clear_;
    bool busy_ = false;
};

} // namespace movra::features::spoken
