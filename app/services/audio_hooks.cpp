#include "app/services/audio_hooks.h"

#include <QDateTime>

namespace movra::app {

namespace {

AudioHooks::TelemetrySink &telemetrySink()
{
    static AudioHooks::TelemetrySink sink;
    return sink;
}

} // namespace

void AudioHooks::setLogHook(LogHook hook)
{
    vanto_audio::AudioLog::setSink(std::move(hook));
}

void AudioHooks::setTelemetrySink(TelemetrySink sink)
{
    telemetrySink() = std::move(sink);
}

void AudioHooks::log(AudioLogLevel level, const QString &message, std::exception_ptr error,
                     const QString &stackTrace)
{
    vanto_audio::AudioLog::log(level, message, error, stackTrace);
}

void AudioHooks::recordEvent(const QString &event, platform::Json properties)
{
    if (!telemetrySink())
        return;
    if (!properties.is_object())
        properties = platform::Json::object();
    properties["event_time_ms"] = QDateTime::currentMSecsSinceEpoch();
    try {
        telemetrySink()(event, properties);
    } catch (const std::exception &failure) {
        log(AudioLogLevel::warning, QStringLiteral("Voice telemetry failed: %1\n").arg(QString::fromUtf8(failure.what())));
    } catch (...) {
        log(AudioLogLevel::warning, QStringLiteral("Voice telemetry failed: unknown error\n"));
    }
}

} // namespace movra::app
