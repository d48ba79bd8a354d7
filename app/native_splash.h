#pragma once

// Releases the runner's native splash over "movra/splash".

#include <qcoro/qcorotask.h>

namespace movra::platform {
class Messenger;
}

namespace movra::app {

class NativeSplash
{
public:
    NativeSplash() = delete;

    // Sends "dismiss" (no arguments) on the desktop. A channel without a
    // handler or a platform error is ignored.
    static QCoro::Task<void> dismiss(platform::Messenger &messenger);
};

} // namespace movra::app
