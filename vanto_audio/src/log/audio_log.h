#pragma once

// The audio engine's only log channel: one replaceable process-wide sink.
// Without a sink every call returns at once and formats nothing.

#include <QString>

#include <exception>
#include <functional>

namespace movra::vanto_audio {

enum class AudioLogLevel { debug, info, warning, error };

const char *toText(AudioLogLevel level);

class AudioLog
{
public:
    using Sink = std::function<void(AudioLogLevel level, const QString &message, std::exception_ptr error,
                                    const QString &stackTrace)>;

    AudioLog() = delete;

    // Replaces the sink; an empty one silences the channel.
    static void setSink(Sink sink);
    static bool hasSink();

    static void debug(const QString &message);
    static void info(const QString &message);
    static void warning(const QString &message);
    static void error(const QString &message, std::exception_ptr error = nullptr, const QString &stackTrace = {});
    static void log(AudioLogLevel level, const QString &message, std::exception_ptr error = nullptr,
                    const QString &stackTrace = {});

    // Builds the message only when a sink listens: log lines that join an
    // error text cost nothing without one.
    template<typename MakeMessage>
    static void debugLazy(MakeMessage &&make)
    {
        if (hasSink())
            debug(make());
    }
};

// The text of a caught exception for log lines ("unknown error" for one
// that is not a std::exception).
QString describeError(const std::exception_ptr &error);

} // namespace movra::vanto_audio
