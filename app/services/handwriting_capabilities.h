#pragma once

// Stand-in until the handwriting package lands: whether handwriting
// recognition is supported, and the model preload. The desktop build never
// asks (start-up skips the probe there), so handwriting is unsupported.

#include <qcoro/qcorotask.h>

namespace movra::app {

class HandwritingCapabilities
{
public:
    HandwritingCapabilities() = delete;

    // Asks the handwriting host once; never fails. No host is known yet,
    // so the answer is "unsupported".
    static QCoro::Task<void> initialize();
    static bool isSupported();
    // Downloads the recognition model when supported; nothing otherwise.
    // Never fails.
    static QCoro::Task<void> preloadModel();
};

} // namespace movra::app
