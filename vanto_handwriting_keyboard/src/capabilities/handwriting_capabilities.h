#pragma once

#include <qcoro/qcorotask.h>

namespace movra::handwriting {

// Whether the host recognises handwriting: false from process start until
// the probe hears a true answer.
class HandwritingCapabilities
{
public:
    HandwritingCapabilities() = delete;

    // Asks the host once, without a time limit; never throws.
    static QCoro::Task<void> initialize();
    static bool isSupported();

    // Tests: sets the flag as if the probe had answered.
    static void setSupportedForTesting(bool supported);
};

} // namespace movra::handwriting
