#pragma once

// A video in a dialog over an 80 % barrier: a speed row above a 16:9 player
// that starts at once at 1.0. Taps on the column are its own; any other
// tap closes it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace movra::shared {

class AppVideoDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Completes when the dialog closes.
    static QCoro::Task<void> show(QString videoUrl);

    Q_INVOKABLE void open(const QString &videoUrl);
};

} // namespace movra::shared
