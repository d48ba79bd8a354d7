#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The tip of the spelling bar: a tap shows it for 1200 ms on the process
// clock. A tap while it shows, or with an empty word, does nothing. The
// timer stops with the object.
class SpellTipState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)

public:
    static constexpr int kShowMs = 1200;

    using QObject::QObject;
    ~SpellTipState() override;

    bool showing() const { return showing_; }
    // Whether the tap showed the tip.
    Q_INVOKABLE bool tap(const QString &word);

signals:
    void showingChanged();

private:
    void stopTimer();

    bool showing_ = false;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::features::wordbook
