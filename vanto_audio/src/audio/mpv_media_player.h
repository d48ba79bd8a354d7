#pragma once

// The media player over libmpv, one handle per player. The handle is made
// on first use (load or play), so that building a player costs nothing at
// start-up.

#include "core/mpv/mpv_core.h"
#include "vanto_audio/src/audio/media_player.h"

#include <QByteArray>

#include <memory>
#include <utility>
#include <vector>

namespace movra::vanto_audio {

class MpvMediaPlayer final : public MediaPlayer
{
    Q_OBJECT

public:
    // `extraOptions` reach libmpv before initialisation ({"ao", "null"} in
    // tests). The system-session flags have no effect on the desktop.
    explicit MpvMediaPlayer(std::vector<std::pair<QByteArray, QByteArray>> extraOptions = {});
    ~MpvMediaPlayer() override;

    // The libmpv address of a source: assets as their copied files (see
    // AudioAssetFiles), else as "qrc://assets/...".
    static QByteArray addressOf(const AudioSource &source);
    // Options every new libmpv player gets besides the base set (tests: ao=null).
    static void setExtraOptions(std::vector<std::pair<QByteArray, QByteArray>> options);

    QCoro::Task<std::optional<platform::Millis>> load(AudioSource source,
                                                      std::optional<platform::Millis> initialPosition) override;
    QCoro::Task<void> play() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> seek(platform::Millis position) override;
    QCoro::Task<void> setSpeed(double speed) override;
    QCoro::Task<void> setLoopOne(bool loop) override;
    QCoro::Task<void> setVolume(double volume) override;
    QCoro::Task<void> dispose() override;

    bool isPlaying() const override;
    std::optional<platform::Millis> duration() const override;
    AudioProcessingState processingState() const override;
    bool hasHandle() const { return core_ != nullptr; }

private:
    struct Waits;
    core::MpvCore &core();
    void setState(AudioProcessingState state);
    void onPropertyChanged(const QByteArray &name, const QVariant &value);
    // The end of the current file, or of one libmpv dropped before starting it.
    void onFileEnded(core::MpvCore::EndReason reason, const QString &error);
    void watchPlayback(bool on);
    void requestPause();

    std::vector<std::pair<QByteArray, QByteArray>> extraOptions_;
    std::unique_ptr<core::MpvCore> core_;
    std::unique_ptr<Waits> waits_;
    AudioProcessingState state_ = AudioProcessingState::idle;
    std::optional<platform::Millis> duration_;
    double speed_ = 1.0;   // libmpv's own start values
    bool loopOne_ = false;
    bool hasFile_ = false;
    bool opening_ = false;  // a file was asked for that libmpv has not started yet
    bool watching_ = false; // the playback properties are observed
    bool paused_ = true;
    // The last value of "pause" sent to libmpv, if it is known to hold.
    std::optional<bool> sentPause_;
    bool disposed_ = false;
};

std::unique_ptr<MediaPlayer> makeMpvMediaPlayer(const MediaPlayer::Options &options);

} // namespace movra::vanto_audio
