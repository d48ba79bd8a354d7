/*
 * Ties the list's audio session to a QML item and builds the row playback over it once the
 * component is complete. The item comes from the property or, failing that, from the parent, and
 * must be known before the session is requested. Disposal is final: no new playback is built
 * afterwards.
 */
#include "features/wordbook/word_kit/presentation/voice/word_list_audio.h"

#include "features/wordbook/word_kit/presentation/voice/word_list_playback_session.h"

#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::wordbook {

WordListAudio::WordListAudio(QObject *parent)
    : QObject(parent), host_(std::make_unique<vanto_audio::AudioSessionHost>())
{
    if (auto *parentItem = qobject_cast<QQuickItem *>(parent))
        host_->setItem(parentItem);
}

WordListAudio::~WordListAudio() { dispose(); }

QQuickItem *WordListAudio::item() const { return host_->item(); }

void WordListAudio::setItem(QQuickItem *item)
{
    if (host_->item() == item)
        return;
    host_->setItem(item);
    emit itemChanged();
}

void WordListAudio::componentComplete()
{
    // An item set from QML wins; the parent is only the fallback.
    if (!host_->item())
        if (auto *parentItem = qobject_cast<QQuickItem *>(parent()))
            host_->setItem(parentItem);
    // Keeps a repeated completion from replacing a playback that rows may already hold.
    if (playback_ || host_->isDisposed())
        return;
    playback_ = std::make_unique<WordListPlaybackSession>(host_->audioSession());
    emit playbackChanged();
}

void WordListAudio::dispose()
{
    // The playback object is kept after disposal, so pointers to it stay valid until this object
    // is destroyed.
    if (playback_)
        playback_->dispose();
    host_->dispose();
}

} // namespace movra::features::wordbook

#include "moc_word_list_audio.cpp"
