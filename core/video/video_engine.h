#pragma once

// The application's video playback: one engine plays one network video at a
// time, publishes immutable snapshots and names the controller whose frames
// VideoFrames draws. QML drives it with the request* methods, which start
// the operation and do not wait.

#include "core/video/video_playback_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace movra::core {

class VideoController;

class VideoEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the video player")
    Q_PROPERTY(movra::core::VideoPlaybackState playbackState READ playbackState NOTIFY playbackStateChanged)

public:
    virtual VideoPlaybackState playbackState() const = 0;
    virtual QCoro::Task<void> setDataSource(QString address) = 0;
    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> pause() = 0;
    virtual QCoro::Task<void> seekTo(platform::Millis position) = 0;
    virtual QCoro::Task<void> setPlaybackSpeed(double factor) = 0;
    virtual QCoro::Task<void> dispose() = 0;
    // The controller whose frames are drawn: the current one, also while it
    // opens, so that its frames can be set up meanwhile; null once disposed.
    virtual VideoController *frameSource() const = 0;

    Q_INVOKABLE void requestPlay();
    Q_INVOKABLE void requestPause();
    Q_INVOKABLE void requestSeek(qint64 positionMs);
    Q_INVOKABLE void requestPlaybackSpeed(double factor);

signals:
    void playbackStateChanged();
};

} // namespace movra::core
