#pragma once

// Stand-in until the audio package lands: the audio runtime's settable log
// hook and voice telemetry sink, which start-up installs. The audio package
// takes these over (same names and behaviour).

#include "platform/json/json.h"

#include <QString>

#include <exception>
#include <functional>

namespace movra::app {

enum class AudioLogLevel { debug, info, warning, error };

class AudioHooks
{
public:
    using LogHook = std::function<void(AudioLogLevel level, const QString &message, std::exception_ptr error,
                                       const QString &stackTrace)>;
    using TelemetrySink = std::function<void(const QString &event, const platform::Json &properties)>;

    AudioHooks() = delete;

    static void setLogHook(LogHook hook);
    static void setTelemetrySink(TelemetrySink sink);

    // One audio log line; dropped while no hook is set.
    static void log(AudioLogLevel level, const QString &message, std::exception_ptr error = nullptr,
                    const QString &stackTrace = {});
    // One telemetry event: the properties get "event_time_ms" (wall clock)
    // and go to the sink; dropped while none is set. A failing sink is
    // logged as the warning "Voice telemetry failed: " and ignored.
    static void recordEvent(const QString &event, platform::Json properties);
};

} // namespace movra::app
