#pragma once

// One media player and the rule that only the most recent start on it is
// alive: a newer start, stop, pause or dispose retires the previous start,
// which then reports interrupted and never reaches the player's play call.

#include "platform/async/shared_future.h"
#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/audio/audio_slot.h"
#include "vanto_audio/src/audio/media_player.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {

enum class AudioStartResult { started, interrupted, failed };

const char *toText(AudioStartResult result);

// The two-stage answer of one start.
struct AudioPlaybackHandle
{
    AudioSlot<AudioStartResult> startResult;
    platform::SharedFuture<PlayResult> finished;
};

// Generation counter: a start is current while the counter still holds the
// generation it took.
class AudioOperationGuard
{
public:
    quint64 take() { return ++counter_; }
    void invalidate() { ++counter_; }
    bool holds(quint64 generation) const { return counter_ == generation; }

private:
    quint64 counter_ = 0;
};

class AudioPlayerService : public QObject, public std::enable_shared_from_this<AudioPlayerService>
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<AudioPlayerService>;

    struct Options
    {
        // An existing player; when given the two flags are not used.
        std::unique_ptr<MediaPlayer> player;
        std::function<void(const AudioRequest &)> onRequest;
        bool handleInterruptions = true;
        bool handleAudioSessionActivation = true;
        // Makes the player when none is given; the libmpv player by default.
        MediaPlayer::Factory factory;
    };

    static Ptr create();
    static Ptr create(Options options);
    ~AudioPlayerService() override;

    // The process-wide default player maker (libmpv unless replaced).
    static MediaPlayer::Factory defaultPlayerFactory();
    static void setDefaultPlayerFactory(MediaPlayer::Factory factory);

    // Returns at once; every failure goes through the two results.
    AudioPlaybackHandle start(const AudioRequest &request);
    QCoro::Task<void> stop();
    QCoro::Task<void> pause();
    QCoro::Task<void> dispose();
    QCoro::Task<void> play();
    QCoro::Task<void> seek(platform::Millis position);
    QCoro::Task<void> setSpeed(double speed);
    // Clamped to 0.0..1.0.
    QCoro::Task<void> setVolume(double volume);

    bool isPlaying() const;
    std::optional<platform::Millis> duration() const;
    MediaPlayer *player() const { return player_.get(); }

    static constexpr platform::Millis kLoadLimit{20'000};

signals:
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    // Consecutive repeats removed.
    void processingStateChanged(movra::vanto_audio::AudioProcessingState state);

private:
    struct StartFlags;
    explicit AudioPlayerService(Options options);
    void retirePending();
    static QCoro::Task<PlayResult> runStart(Ptr self, AudioRequest request, AudioSlot<AudioStartResult> startSlot);
    static QCoro::Task<PlayResult> innerStart(Ptr self, AudioRequest request, AudioSlot<AudioStartResult> startSlot);
    static QCoro::Task<void> loadAndPlay(Ptr self, AudioRequest request, quint64 generation,
                                         std::shared_ptr<StartFlags> flags, AudioSlot<AudioStartResult> startSlot,
                                         AudioSlot<PlayResult> finalSlot);
    static QCoro::Task<void> issuePlay(Ptr self, quint64 generation, std::shared_ptr<StartFlags> flags,
                                       AudioSlot<PlayResult> finalSlot);

    std::unique_ptr<MediaPlayer> player_;
    std::function<void(const AudioRequest &)> onRequest_;
    AudioOperationGuard guard_;
    std::optional<AudioSlot<PlayResult>> pending_;
    std::optional<AudioProcessingState> lastState_;
    // Loads and plays asked of the player; a start need not stop the player
    // again when the last finished stop came after the last of them.
    quint64 playerUses_ = 0;
    std::optional<quint64> stoppedAt_;
    bool playerStopped() const { return stoppedAt_ == playerUses_; }
};

} // namespace movra::vanto_audio
