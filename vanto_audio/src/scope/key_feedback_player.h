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
    // Starts the clip; a newer play on the same player cuts it off.
    virtual QCoro::Task<void> play(QString assetPath) = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> dispose() = 0;
};

} // namespace movra::vanto_audio
