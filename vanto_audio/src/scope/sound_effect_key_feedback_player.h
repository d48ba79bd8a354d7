#pragma once

#include "vanto_audio/src/scope/key_feedback_player.h"

#include <QPointer>
#include <QUrl>

class QSoundEffect;

namespace movra::vanto_audio {

// Plays a key clip with QSoundEffect, which reads WAV only: the asset
// "assets/x/name.mp3" is played from the resource "qrc:/assets/x/name.wav".
// A new play cuts off the clip still sounding. Nothing waits on the effect:
// a play asked while the clip loads is kept and started by the effect's own
// status change, so disposing the player (or its owner) mid-load leaves no
// waiter behind.
class SoundEffectKeyFeedbackPlayer : public KeyFeedbackPlayer
{
public:
    SoundEffectKeyFeedbackPlayer();
    ~SoundEffectKeyFeedbackPlayer() override;

    // Completes once the clip is started or left to start when it has
    // loaded; throws when the clip is known not to load.
    QCoro::Task<void> play(QString assetPath) override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> dispose() override;

    // The clip is loading and starts when it is ready.
    bool isPlayPending() const { return playPending_; }
    bool isSounding() const;
    // Clips started since the player was made.
    int startedClips() const { return startedClips_; }

    static QUrl clipUrl(const QString &assetPath);

private:
    void effectStatusChanged();
    void startClip();

    QPointer<QSoundEffect> effect_;
    QMetaObject::Connection statusConnection_;
    bool playPending_ = false;
    int startedClips_ = 0;
};

} // namespace movra::vanto_audio
