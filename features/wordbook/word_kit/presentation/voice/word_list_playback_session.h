#pragma once

// Reads a tapped word aloud on the list's audio session: the word, then
// each letter group while it blinks (only for two groups or more), then the
// word again. Publishes which word and which group are sounding, and gives
// way at once to a newer tap or to any stop of the session.
//
//   WordListPlaybackSession playback(session);     // the list owns `session`
//   playback.play(voice, splits);                  // not awaited by rows
//   playback.dispose();                            // before the session goes

#include "shared/models/words_syllable_split_data_bean.h"
#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
class AudioTask;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

// Immutable; compared by identity. The idle state is one shared constant.
struct WordListPlaybackState
{
    using Ptr = std::shared_ptr<const WordListPlaybackState>;

    std::optional<QString> url;
    int index = -1;

    static const Ptr &idle();
    static Ptr of(QString url, int index);
    Ptr copyWith(int newIndex) const;
};

class WordListPlaybackSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the word list")
    // Empty text while idle.
    Q_PROPERTY(QString url READ urlText NOTIFY stateChanged)
    Q_PROPERTY(int index READ index NOTIFY stateChanged)

public:
    explicit WordListPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent = nullptr);
    ~WordListPlaybackSession() override;

    const WordListPlaybackState::Ptr &state() const { return state_; }
    QString urlText() const { return state_->url.value_or(QString()); }
    int index() const { return state_->index; }
    bool isDisposed() const { return disposed_; }

    // Completes when the sequence ends (completed, interrupted by a newer
    // play or a stop, or failed).
    QCoro::Task<vanto_audio::PlayResult> play(QString wordVoice,
                                              std::optional<std::vector<shared::WordsSyllableSplitDataBean>> splits);
    // The rows' call: splits as maps with "letterVoice"; not awaited.
    Q_INVOKABLE void play(const QString &wordVoice, const QVariantList &splits);
    // Once: ends the running sequence, stops the session's audio and sends
    // no more state changes. The session itself stays the owner's.
    void dispose();

signals:
    void stateChanged();

private:
    static QCoro::Task<void> sequence(vanto_audio::AudioTask task, QPointer<WordListPlaybackSession> self,
                                      QString wordVoice, std::vector<QString> groupVoices);
    void setState(WordListPlaybackState::Ptr state);
    void onAudioStopped();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    WordListPlaybackState::Ptr state_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
