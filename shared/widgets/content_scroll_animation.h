#pragma once

// Moves a Flickable's contentY to a target over 300 ms (ease in-out unless
// another curve is given), in steps on the process clock (so that tests
// drive it with a FakeClock).
// Starting another run, stop() and destruction end the running one, whose
// callback then hears false; a run that arrives hears true.

#include "platform/async/clock.h"

#include <QEasingCurve>
#include <QPointer>

#include <functional>

class QObject;

namespace movra::shared {

class ContentScrollAnimation
{
public:
    using Done = std::function<void(bool finished)>;

    ContentScrollAnimation();
    explicit ContentScrollAnimation(QEasingCurve curve);
    ~ContentScrollAnimation();
    ContentScrollAnimation(const ContentScrollAnimation &) = delete;
    ContentScrollAnimation &operator=(const ContentScrollAnimation &) = delete;

    void start(QObject *flickable, double targetY, Done done);
    void stop();
    bool running() const { return timer_ != 0; }

    static constexpr qint64 durationMs = 300;
    static constexpr qint64 stepMs = 16;

private:
    void step();
    void finish(bool finished);

    QPointer<QObject> flickable_;
    QEasingCurve curve_;
    double fromY_ = 0;
    double toY_ = 0;
    qint64 startedMs_ = 0;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId timer_ = 0;
    Done done_;
};

} // namespace movra::shared
