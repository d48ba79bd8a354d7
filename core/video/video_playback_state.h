/*
 * Holds the playback values that QML reads, compared as a whole so that an engine can skip
 * publishing an unchanged snapshot. The properties are CONSTANT because a change arrives as a new
 * snapshot through the engine's playbackState, not as a signal for a single field.
 */
#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// One immutable snapshot of a video engine's playback. QML reads the
// durations as whole milliseconds.
struct VideoPlaybackState
{
    Q_GADGET
    QML_VALUE_TYPE(videoPlaybackState)
    Q_PROPERTY(bool isInitialized MEMBER isInitialized CONSTANT)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying CONSTANT)
    Q_PROPERTY(bool isBuffering MEMBER isBuffering CONSTANT)
    Q_PROPERTY(bool hasError MEMBER hasError CONSTANT)
    Q_PROPERTY(bool isCompleted MEMBER isCompleted CONSTANT)
    Q_PROPERTY(qint64 positionMs READ positionMs CONSTANT)
    Q_PROPERTY(qint64 durationMs READ durationMs CONSTANT)
    Q_PROPERTY(qint64 bufferedMs READ bufferedMs CONSTANT)

public:
    bool isInitialized = false;
    bool isPlaying = false;
    bool isBuffering = false;
    // Tells only that there is an error; its text stays in the controller's value.
    bool hasError = false;
    bool isCompleted = false;
    platform::Millis position{0};
    platform::Millis duration{0};
    // The furthest buffered end, or 0 while nothing is buffered.
    platform::Millis buffered{0};

    qint64 positionMs() const { return position.count(); }
    qint64 durationMs() const { return duration.count(); }
    qint64 bufferedMs() const { return buffered.count(); }

    bool operator==(const VideoPlaybackState &) const = default;
};

} // namespace movra::core
