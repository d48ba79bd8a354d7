#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::vanto_audio {

// A player of short feedback clips, apart from the audio runtime.
class KeyFeedbackPlayer
{
public:
    using Factory = std::function<std::unique_ptr<KeyFeedbackPlayer>()>;

    virtual ~KeyFeedbackPlayer();
    // Completes when the clip ended (or was cut off by a newer one).
    virtual QCoro::Task<void> play(QString assetPath) = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> dispose() = 0;
};

} // namespace movra::vanto_audio
