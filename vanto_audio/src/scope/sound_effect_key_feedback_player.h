#pragma once

#include "vanto_audio/src/scope/key_feedback_player.h"

#include <QPointer>
#include <QUrl>

class QSoundEffect;

namespace movra::vanto_audio {

// Plays a key clip with QSoundEffect, which reads WAV only: the asset
// "assets/x/name.mp3" is played from the resource "qrc:/assets/x/name.wav".
// A new play cuts off the clip still sounding.
class SoundEffectKeyFeedbackPlayer : public KeyFeedbackPlayer
{
public:
    SoundEffectKeyFeedbackPlayer();
    ~SoundEffectKeyFeedbackPlayer() override;

    QCoro::Task<void> play(QString assetPath) override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> dispose() override;

    static QUrl clipUrl(const QString &assetPath);

private:
    QPointer<QSoundEffect> effect_;
    quint64 generation_ = 0;
};

} // namespace movra::vanto_audio
