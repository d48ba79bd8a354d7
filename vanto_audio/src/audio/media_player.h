#pragma once

// The seam below the player service: one media player instance. The real
// one is libmpv (MpvMediaPlayer); tests use a fake. Events are Qt signals
// delivered on the UI thread.

#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {

enum class AudioProcessingState { idle, loading, buffering, ready, completed };

const char *toText(AudioProcessingState state);

class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    // How the service asks for a player: whether it reacts to system audio
    // interruptions and activates the system audio session by itself.
    struct Options
    {
        bool handleInterruptions = true;
        bool handleAudioSessionActivation = true;
    };
    using Factory = std::function<std::unique_ptr<MediaPlayer>(const Options &options)>;

    ~MediaPlayer() override = default;

    // Loads the source paused at the position (none: the beginning); gives
    // the length when known. Throws when the source cannot be opened.
    virtual QCoro::Task<std::optional<platform::Millis>> load(AudioSource source,
                                                              std::optional<platform::Millis> initialPosition) = 0;
    // Completes once playback was asked for; throws when it cannot start.
    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> pause() = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> seek(platform::Millis position) = 0;
    virtual QCoro::Task<void> setSpeed(double speed) = 0;
    virtual QCoro::Task<void> setLoopOne(bool loop) = 0;
    virtual QCoro::Task<void> setVolume(double volume) = 0;
    virtual QCoro::Task<void> dispose() = 0;

    virtual bool isPlaying() const = 0;
    virtual std::optional<platform::Millis> duration() const = 0;
    virtual AudioProcessingState processingState() const = 0;

signals:
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void processingStateChanged(movra::vanto_audio::AudioProcessingState state);
    void errorOccurred(const QString &message);
};

} // namespace movra::vanto_audio
