#pragma once

// The seam between the video engine and a platform player: one controller
// plays one address. All calls and the changed signal run on the UI thread.

#include "platform/async/clock.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace movra::core {

// What a controller reports of its player.
struct VideoControllerValue
{
    bool isInitialized = false;
    bool isPlaying = false;
    bool isBuffering = false;
    std::optional<QString> errorDescription;
    bool isCompleted = false;
    platform::Millis position{0};
    platform::Millis duration{0};
    // The end of every buffered range.
    std::vector<platform::Millis> bufferedEnds;
    // Width over height; 0 while unknown.
    double aspectRatio = 0;

    bool operator==(const VideoControllerValue &) const = default;
};

class VideoController : public QObject
{
    Q_OBJECT

public:
    virtual QString address() const = 0;
    virtual VideoControllerValue value() const = 0;

    // Opens the address; throws when it cannot be played.
    virtual QCoro::Task<void> initialize() = 0;
    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> pause() = 0;
    virtual QCoro::Task<void> seekTo(platform::Millis position) = 0;
    virtual QCoro::Task<void> setPlaybackSpeed(double factor) = 0;
    // Stops the player and removes its frame items. Completes when nothing
    // plays any more; the controller then deletes itself (at once, or once
    // the render thread has let go of its frames). Later calls do nothing.
    virtual QCoro::Task<void> dispose() = 0;

    // A new item drawing this controller's frames, owned by the caller;
    // dispose removes the items that are still there.
    virtual QQuickItem *createFrameItem() = 0;

signals:
    void changed();
};

// Makes the controller of one address.
using VideoControllerFactory = std::function<VideoController *(const QString &address)>;

} // namespace movra::core
