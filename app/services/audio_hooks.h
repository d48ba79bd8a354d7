#pragma once

// The audio runtime's settable log hook and voice telemetry sink, which
// start-up installs. The log hook is the audio package's AudioLog sink.

#include "platform/json/json.h"
#include "vanto_audio/src/log/audio_log.h"

#include <QString>

#include <exception>
#include <functional>

namespace movra::app {

using AudioLogLevel = vanto_audio::AudioLogLevel;

class AudioHooks
{
public:
    using LogHook = vanto_audio::AudioLog::Sink;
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
