#pragma once

#include "platform/async/clock.h"

namespace movra::platform {

// Whether `clock` is still there: for objects that kept the clock their
// timers started on (a test's fake clock can end before them).
bool clockIsAlive(const Clock *clock);

} // namespace movra::platform
