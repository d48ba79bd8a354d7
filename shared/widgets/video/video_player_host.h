#pragma once

// The logic of AppVideoPlayer: one engine per view, made when the view is
// complete and disposed after the view let go of it (engine becomes null
// first); address and speed changes forwarded; one retry at a time; the
// fullscreen page over the same engine.

#include "core/video/video_engine.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::shared {

class VideoPlayerHost : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrl NOTIFY videoUrlChanged)
    Q_PROPERTY(bool autoPlay READ autoPlay WRITE setAutoPlay NOTIFY autoPlayChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed WRITE setPlaybackSpeedProperty NOTIFY playbackSpeedChanged)
    Q_PROPERTY(movra::core::VideoEngine *engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    Q_PROPERTY(bool retrying READ retrying NOTIFY retryingChanged)

public:
    explicit VideoPlayerHost(QObject *parent = nullptr);
    ~VideoPlayerHost() override;

    QString videoUrl() const { return videoUrl_; }
    void setVideoUrl(const QString &url);
    bool autoPlay() const { return autoPlay_; }
    void setAutoPlay(bool autoPlay);
    double playbackSpeed() const { return speed_; }
    void setPlaybackSpeedProperty(double factor);
    core::VideoEngine *engine() const { return engine_.get(); }
    bool fullscreen() const { return fullscreen_; }
    bool retrying() const { return retrying_; }

    void classBegin() override {}
    void componentComplete() override;

    // Forwards to the engine.
    QCoro::Task<void> setPlaybackSpeed(double factor);
    QCoro::Task<void> retry();
    QCoro::Task<void> openFullscreen();

    Q_INVOKABLE void requestPlaybackSpeed(double factor);
    Q_INVOKABLE void requestRetry();
    Q_INVOKABLE void requestFullscreen();
    // Lets go of the engine: engine becomes null, then it is disposed.
    Q_INVOKABLE void release();

signals:
    void videoUrlChanged();
    void autoPlayChanged();
    void playbackSpeedChanged();
    void engineChanged();
    void fullscreenChanged();
    void retryingChanged();

private:
    void setFullscreen(bool on);

    QString videoUrl_;
    bool autoPlay_ = false;
    double speed_ = 1.0;
    bool complete_ = false;
    bool fullscreen_ = false;
    bool retrying_ = false;
    std::unique_ptr<core::VideoEngine> engine_;
};

} // namespace movra::shared
