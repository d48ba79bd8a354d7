#pragma once

#include "platform/async/clock.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::platform {

// Leading-edge debouncing of an asynchronous action (taps on buttons that
// load or submit): the first run() goes ahead; a run() while an action is
// still running, or less than `duration` after the last accepted one began,
// is dropped. The duration is measured on the process clock.
class Debouncer
{
public:
    explicit Debouncer(Millis duration);
    ~Debouncer();
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    // Completes when the action has completed, or at once when it was
    // dropped. An action's exception is rethrown; the quiet period it began
    // stays in force.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> action);
    // Ends the quiet period now (and stops its timer); a running action runs on.
    void dispose();

    Millis duration() const;
    bool isRunning() const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace movra::platform
