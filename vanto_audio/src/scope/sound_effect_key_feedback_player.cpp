/*
 * Plays one clip at a time on a sound effect that loads in its own time. A play request either
 * starts a loaded clip directly or leaves a pending flag, which the status handler uses up when
 * loading ends. Stopping and disposing clear that flag, so a late load stays silent. After
 * disposal the effect pointer is null, and further calls do nothing.
 */
#include "vanto_audio/src/scope/sound_effect_key_feedback_player.h"

#include <QSoundEffect>

#include <stdexcept>

namespace movra::vanto_audio {

SoundEffectKeyFeedbackPlayer::SoundEffectKeyFeedbackPlayer() : effect_(new QSoundEffect)
{
    // The effect is the context: its status changes reach no one once it is gone.
    statusConnection_ = QObject::connect(effect_.data(), &QSoundEffect::statusChanged, effect_.data(),
                     [this] { effectStatusChanged(); });
}

SoundEffectKeyFeedbackPlayer::~SoundEffectKeyFeedbackPlayer()
{
    delete effect_.data();
}

QUrl SoundEffectKeyFeedbackPlayer::clipUrl(const QString &assetPath)
{
    QString path = assetPath;
    // Case-sensitive: "key.mp3" loses 4 characters and becomes "key.wav", while other endings stay
    // as they are.
    if (path.endsWith(QLatin1String(".mp3")))
        path = path.chopped(4) + QLatin1String(".wav");
    return QUrl(QStringLiteral("qrc:/") + path);
}

bool SoundEffectKeyFeedbackPlayer::isSounding() const
{
    return effect_ && effect_->isPlaying();
}

QCoro::Task<void> SoundEffectKeyFeedbackPlayer::play(QString assetPath)
{
    if (!effect_)
        co_return;
    // Cleared before setSource(), so a status change during that call cannot start the clip ahead
    // of the switch below.
    playPending_ = false;
    effect_->stop();
    const QUrl url = clipUrl(assetPath);
    // An unchanged source is not set again, so a loaded clip can start at once.
    if (effect_->source() != url)
        effect_->setSource(url);
    switch (effect_->status()) {
    case QSoundEffect::Ready:
        startClip();
        break;
    case QSoundEffect::Error:
        throw std::runtime_error("key clip cannot be loaded: " + url.toString().toStdString());
    default:
        playPending_ = true;
        break;
    }
    co_return;
}

void SoundEffectKeyFeedbackPlayer::effectStatusChanged()
{
    if (!playPending_ || !effect_ || effect_->status() == QSoundEffect::Loading)
        return;
    // A load that ended in an error drops the request without a report.
    playPending_ = false;
    if (effect_->status() == QSoundEffect::Ready)
        startClip();
}

void SoundEffectKeyFeedbackPlayer::startClip()
{
    ++startedClips_;
    effect_->play();
}

QCoro::Task<void> SoundEffectKeyFeedbackPlayer::stop()
{
    playPending_ = false;
    if (effect_)
        effect_->stop();
    co_return;
}

QCoro::Task<void> SoundEffectKeyFeedbackPlayer::dispose()
{
    playPending_ = false;
    if (QSoundEffect *effect = effect_.data()) {
        // The handler captures this player, which may be gone before the event loop deletes the
        // effect.
        QObject::disconnect(statusConnection_);
        effect->stop();
        effect->deleteLater();
    }
    // Leaves the destructor nothing to delete, as the effect now belongs to deleteLater().
    effect_.clear();
    co_return;
}

} // namespace movra::vanto_audio
