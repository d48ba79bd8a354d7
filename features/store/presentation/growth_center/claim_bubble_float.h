#pragma once

// The claim bubbles' float: `offset` goes from 0 to -7 pixels over 1500 ms
// and back (ease-in-out), for ever, on the process clock, while `running`
// is true and AccessibilityHints allows motion; otherwise it holds at 0.

#include "platform/async/clock.h"

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::store {

// The float's offset `elapsedMs` after its start.
double claimBubbleFloatOffset(qint64 elapsedMs);

class ClaimBubbleFloat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)

public:
    static constexpr int kHalfPeriodMs = 1500;
    static constexpr double kRise = 7;
    static constexpr int kStepMs = 16;

    explicit ClaimBubbleFloat(QObject *parent = nullptr);
    ~ClaimBubbleFloat() override;

    bool running() const { return running_; }
    void setRunning(bool running);
    bool animating() const { return timer_ != 0; }
    double offset() const { return offset_; }

signals:
    void runningChanged();
    void animatingChanged();
    void offsetChanged();

private:
    void sync();
    void step();
    void stopTimer();
    void setOffset(double offset);

    bool running_ = false;
    double offset_ = 0;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId timer_ = 0;
    qint64 startedMs_ = 0;
};

} // namespace movra::features::store
