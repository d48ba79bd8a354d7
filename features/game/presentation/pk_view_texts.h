#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace movra::features::game {

// The PK utilities the battle views read: PkViewTexts.avatar(address),
// PkViewTexts.time(seconds).
class PkViewTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PkViewTexts(QObject *parent = nullptr) : QObject(parent) {}

    // The default avatar for a missing or empty address.
    Q_INVOKABLE QString avatar(const QVariant &address) const;
    // "mm:ss", minutes uncapped.
    Q_INVOKABLE QString time(qint64 seconds) const;
};

} // namespace movra::features::game
