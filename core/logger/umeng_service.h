#pragma once

// The wrapper of the analytics and error-reporting service, reached over the
// method channel "movra/umeng". Only platforms that ship the analytics SDK
// initialise it; the desktop build never does, so every call does nothing.
// UI thread only.

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QString>

namespace movra::platform {
class Messenger;
}

namespace movra::core {

class UmengService
{
public:
    static constexpr const char *kChannel = "movra/umeng";

    static UmengService &instance();

    bool isInitialized() const { return messenger_ != nullptr; }
    // Marks the service initialised, sending over `messenger` from then on
    // (which must outlive the service's use); none marks it inactive again.
    void setInitialized(platform::Messenger *messenger);

    // Sends "onEvent" with {"name", "properties"} when initialised. Throws
    // std::runtime_error when the platform rejects or lacks the call.
    QCoro::Task<void> reportEvent(QString name, platform::Json properties);
    // Sends "reportError" with {"message"}: the message, and when a stack
    // trace is given a line break and the trace. Throws as reportEvent.
    QCoro::Task<void> reportError(QString message, QString stackTrace = {});

private:
    UmengService() = default;

    platform::Messenger *messenger_ = nullptr;
};

} // namespace movra::core
