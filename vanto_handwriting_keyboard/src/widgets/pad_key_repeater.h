#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::handwriting {

// The press behaviour of the pad's keys: `fired` on press; with `repeats`,
// again 500 ms later as the first tick of a 100 ms period, until release,
// cancel or destruction. Timed on the process clock.
class PadKeyRepeater : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool repeats MEMBER repeats_ NOTIFY repeatsChanged)

public:
    static constexpr platform::Millis kHoldDelay{500};
    static constexpr platform::Millis kRepeatPeriod{100};

    using QObject::QObject;
    ~PadKeyRepeater() override;

    Q_INVOKABLE void press();
    Q_INVOKABLE void release();

signals:
    void fired();
    void repeatsChanged();

private:
    void tick(platform::Millis delay);

    bool repeats_ = false;
    bool held_ = false;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::handwriting
