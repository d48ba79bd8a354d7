#pragma once

// The one audio session of a word detail page (or its exam details page),
// made under the page's item at the first play: plays an address with a
// tag, swallows failures, and reports the tag of what loads or plays (an
// invalid QVariant otherwise). Released with this object.

#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <memory>

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::word_elaboration {

class ElaborationPageAudio : public QObject
{
    Q_OBJECT

public:
    explicit ElaborationPageAudio(QObject *parent = nullptr);
    ~ElaborationPageAudio() override;

    // The item whose playback scope the session joins.
    void setItem(QQuickItem *item) { item_ = item; }
    QVariant playingTag() const { return playingTag_; }
    // Nothing for an empty address or without an item.
    void play(const QString &address, vanto_audio::AudioPurpose purpose, double speed, QVariant tag);
    void stop();
    std::shared_ptr<vanto_audio::AudioSession> session() const { return session_; }

signals:
    void playingTagChanged();

private:
    bool ensureSession();
    void follow();

    QPointer<QQuickItem> item_;
    std::unique_ptr<vanto_audio::AudioSessionHost> host_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    QVariant playingTag_;
    // While a play starts: the tag is read once it has.
    bool holdingTag_ = false;
};

} // namespace movra::features::wordbook::word_elaboration
