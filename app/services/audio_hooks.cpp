/*
 * Stamps voice events with the time and passes them to one process-wide sink, turning whatever the
 * sink throws into a log warning.
 */
#include "app/services/audio_hooks.h"

#include "vanto_audio/src/log/audio_log.h"

#include <QDateTime>

namespace movra::app {

namespace {

AudioHooks::TelemetrySink &telemetrySink()
{
    static AudioHooks::TelemetrySink sink;
    return sink;
}

} // namespace

void AudioHooks::setTelemetrySink(TelemetrySink sink)
{
    telemetrySink() = std::move(sink);
}

void AudioHooks::recordEvent(const QString &event, platform::Json properties)
{
    if (!telemetrySink())
        return;
    // Anything but an object, such as an array, is replaced by an empty object, so the event then
    // carries only its time.
    if (!properties.is_object())
        properties = platform::Json::object();
    // Overwrites a value the caller stored under this key.
    properties["event_time_ms"] = QDateTime::currentMSecsSinceEpoch();
    try {
        telemetrySink()(event, properties);
    } catch (const std::exception &failure) {
        vanto_audio::AudioLog::warning(QStringLiteral("Voice telemetry failed: %1\n").arg(QString::fromUtf8(failure.what())));
    } catch (...) {
        vanto_audio::AudioLog::warning(QStringLiteral("Voice telemetry failed: unknown error\n"));
    }
}

} // namespace movra::app
