#pragma once

// A study sequencer for a view that is given none (the whole-word study of
// the read and practice steps): it makes a WordLearningStudySession on the
// main session of `audioHost` (an AudioSessionHost) at its first play,
// publishes its playback fields and disposes it with itself.
//
//   AudioSessionHost { id: audio }
//   WordLearningStudyPlayer { id: player; audioHost: audio }
//   ... player.playWord(url)

#include "vanto_audio/src/scope/audio_session_host.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::features::wordbook {

class WordLearningStudySession;

class WordLearningStudyPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *audioHost READ audioHost WRITE setAudioHost NOTIFY audioHostChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY audioHostChanged)
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY playbackChanged)
    // [piece, group]; [-1, -1] when none (a new list on every change).
    Q_PROPERTY(QVariantList currentPlay READ currentPlay NOTIFY playbackChanged)
    Q_PROPERTY(int playingSyllable READ playingSyllable NOTIFY playbackChanged)
    // WordLearningSyllableStage's int.
    Q_PROPERTY(int stage READ stage NOTIFY playbackChanged)

public:
    explicit WordLearningStudyPlayer(QObject *parent = nullptr);
    ~WordLearningStudyPlayer() override;

    QObject *audioHost() const;
    // Taken once: a later host is ignored. The sequencer is made on its
    // session by the first play.
    void setAudioHost(QObject *host);
    bool ready() const { return host_ != nullptr; }

    bool playingWord() const;
    QVariantList currentPlay() const;
    int playingSyllable() const;
    int stage() const;

    // Fire and forget; nothing plays before the host is set.
    Q_INVOKABLE void playWord(const QString &address);
    Q_INVOKABLE void playSyllable(const QString &address, int index);
    Q_INVOKABLE void playIpa(const QString &symbolFile);
    Q_INVOKABLE void playSingleLetter(const QString &letterSymbolFile);
    Q_INVOKABLE void interrupt();

    WordLearningStudySession *session() const { return study_.get(); }

signals:
    void audioHostChanged();
    void playbackChanged();

private:
    WordLearningStudySession *ensureSession();

    QPointer<vanto_audio::AudioSessionHost> host_;
    std::unique_ptr<WordLearningStudySession> study_;
};

} // namespace movra::features::wordbook
