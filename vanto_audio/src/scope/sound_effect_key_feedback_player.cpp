#include "vanto_audio/src/scope/sound_effect_key_feedback_player.h"

#include <qcoro/qcorosignal.h>

#include <QSoundEffect>

namespace movra::vanto_audio {

SoundEffectKeyFeedbackPlayer::SoundEffectKeyFeedbackPlayer() : effect_(new QSoundEffect) {}

SoundEffectKeyFeedbackPlayer::~SoundEffectKeyFeedbackPlayer()
{
    delete effect_.data();
}

QUrl SoundEffectKeyFeedbackPlayer::clipUrl(const QString &assetPath)
{
    QString path = assetPath;
    if (path.endsWith(QLatin1String(".mp3")))
        path = path.chopped(4) + QLatin1String(".wav");
    return QUrl(QStringLiteral("qrc:/") + path);
}

QCoro::Task<void> SoundEffectKeyFeedbackPlayer::play(QString assetPath)
{
    QPointer<QSoundEffect> effect = effect_;
    if (!effect)
        co_return;
    const quint64 generation = ++generation_;
    effect->stop();
    const QUrl url = clipUrl(assetPath);
    if (effect->source() != url)
        effect->setSource(url);
    if (effect->status() == QSoundEffect::Loading)
        co_await qCoro(effect.data(), &QSoundEffect::statusChanged);
    if (!effect || generation != generation_)
        co_return;
    if (effect->status() != QSoundEffect::Ready)
        throw std::runtime_error("key clip cannot be loaded: " + url.toString().toStdString());
    effect->play();
    while (effect && effect->isPlaying() && generation == generation_)
        co_await qCoro(effect.data(), &QSoundEffect::playingChanged);
}

QCoro::Task<void> SoundEffectKeyFeedbackPlayer::stop()
{
    ++generation_;
    if (effect_)
        effect_->stop();
    co_return;
}

QCoro::Task<void> SoundEffectKeyFeedbackPlayer::dispose()
{
    ++generation_;
    if (effect_) {
        effect_->stop();
        effect_->deleteLater();
    }
    effect_.clear();
    co_return;
}

} // namespace movra::vanto_audio
