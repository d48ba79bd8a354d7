#pragma once

// The voice telemetry sink, which start-up installs. The audio log is the
// audio package's own channel (vanto_audio::AudioLog).

#include "platform/json/json.h"

#include <QString>

#include <functional>

namespace movra::app {

class AudioHooks
{
public:
    using TelemetrySink = std::function<void(const QString &event, const platform::Json &properties)>;

    AudioHooks() = delete;

    static void setTelemetrySink(TelemetrySink sink);

    // One telemetry event: the properties get "event_time_ms" (wall clock)
    // and go to the sink; dropped while none is set. A failing sink is
    // logged as the warning "Voice telemetry failed: " and ignored.
    static void recordEvent(const QString &event, platform::Json properties);
};

} // namespace movra::app
