#pragma once

// The logic of AppVideoControls: visibility with the self-hiding timer (on
// the process clock), the seek drag with its generation, and the values of
// the control bar. It follows its engine's playback snapshots and drives
// the engine's play, pause and seek.

#include "core/video/video_playback_state.h"
#include "platform/async/clock.h"

#include "core/video/video_engine.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::shared {

class VideoControlsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(movra::core::VideoEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool interactive READ interactive NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool seeking READ seeking NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(bool playEnabled READ interactive NOTIFY changed)
    Q_PROPERTY(bool fullscreenEnabled READ fullscreenEnabled NOTIFY changed)
    Q_PROPERTY(bool sliderEnabled READ sliderEnabled NOTIFY changed)
    Q_PROPERTY(double sliderMaximum READ sliderMaximum NOTIFY changed)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(double bufferedValue READ bufferedValue NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY changed)

public:
    static constexpr platform::Millis kHideDelay{3000};

    explicit VideoControlsModel(QObject *parent = nullptr);
    ~VideoControlsModel() override;

    core::VideoEngine *engine() const { return engine_; }
    void setEngine(core::VideoEngine *engine);

    bool shown() const { return shown_; }
    bool interactive() const;
    bool playing() const { return playback_.isPlaying; }
    bool seeking() const { return seeking_; }
    bool dragging() const { return dragValue_.has_value(); }
    bool fullscreenEnabled() const { return !dragValue_ && !seeking_; }
    bool sliderEnabled() const { return interactive() && lengthMs() > 0; }
    // 0 to the length in milliseconds (0 to 1 while the length is 0).
    double sliderMaximum() const;
    double sliderValue() const;
    double bufferedValue() const;
    QString positionText() const;
    QString lengthText() const;
    bool hideTimerRunning() const { return hideTimer_ != 0; }

    Q_INVOKABLE void toggleVisibility();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void barPressed();
    Q_INVOKABLE void barReleased();
    Q_INVOKABLE void startSeek(double value);
    Q_INVOKABLE void moveSeek(double value);
    Q_INVOKABLE void requestFinishSeek(double value);
    QCoro::Task<void> finishSeek(double value);

signals:
    void engineChanged();
    void changed();

private:
    void onPlayback();
    void scheduleHide();
    void cancelHide();
    qint64 lengthMs() const;

    QPointer<core::VideoEngine> engine_;
    core::VideoPlaybackState playback_;
    bool shown_ = true;
    platform::Clock::TimerId hideTimer_ = 0;
    std::optional<double> dragValue_;
    bool wasPlayingBeforeSeek_ = false;
    bool seeking_ = false;
    int pointersOnBar_ = 0;
    int seekGeneration_ = 0;
    // Guards the hide timer's callback against a model that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace movra::shared
