#pragma once

// The SDKs that need consent. One process-wide initialisation shared by
// every caller; nothing needs initialising in the desktop build.

#include "platform/async/shared_future.h"

namespace movra::platform {
class Ref;
}

namespace movra::app {

class SdkInitializer
{
public:
    static SdkInitializer &instance();

    // The first call starts the initialisation; every call awaits the same one.
    QCoro::Task<void> initializeAll(const platform::Ref &ref);
    bool isStarted() const { return future_.isValid(); }

private:
    SdkInitializer() = default;

    platform::SharedFuture<void> future_;
};

} // namespace movra::app
