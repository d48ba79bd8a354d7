/*
 * Holds the one sink that every log call in the process shares and forwards messages to it. The
 * level shortcuts all pass through log(), which drops the message when no sink is set, so callers
 * may log before setSink has run. describeError turns a stored exception back into text for such
 * messages.
 */
#include "vanto_audio/src/log/audio_log.h"

namespace movra::vanto_audio {

namespace {

AudioLog::Sink &audioLogSink()
{
    // Built on the first call, so code that runs during static initialisation can already set or
    // test the sink.
    static AudioLog::Sink sink;
    return sink;
}

} // namespace

const char *toText(AudioLogLevel level)
{
    switch (level) {
    case AudioLogLevel::debug: return "AudioLogLevel.debug";
    case AudioLogLevel::info: return "AudioLogLevel.info";
    case AudioLogLevel::warning: return "AudioLogLevel.warning";
    case AudioLogLevel::error: return "AudioLogLevel.error";
    }
    return "AudioLogLevel.unknown";
}

void AudioLog::setSink(Sink sink)
{
    audioLogSink() = std::move(sink);
}

bool AudioLog::hasSink()
{
    return bool(audioLogSink());
}

void AudioLog::log(AudioLogLevel level, const QString &message, std::exception_ptr error, const QString &stackTrace)
{
    // An empty std::function throws when called, hence the test first.
    if (const Sink &sink = audioLogSink())
        sink(level, message, error, stackTrace);
}

void AudioLog::debug(const QString &message)
{
    log(AudioLogLevel::debug, message);
}

void AudioLog::info(const QString &message)
{
    log(AudioLogLevel::info, message);
}

void AudioLog::warning(const QString &message)
{
    log(AudioLogLevel::warning, message);
}

void AudioLog::error(const QString &message, std::exception_ptr error, const QString &stackTrace)
{
    log(AudioLogLevel::error, message, error, stackTrace);
}

QString describeError(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("no error");
    try {
        // An exception_ptr hides its type; rethrowing lets the handlers below sort it.
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace movra::vanto_audio
