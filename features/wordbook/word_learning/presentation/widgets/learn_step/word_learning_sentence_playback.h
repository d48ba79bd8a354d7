#pragma once

// The sentence pager's playback: normal and slow play of the shown sentence
// on the learn step's audio session, the mode that drives the two icons, and
// the page kept per word. A newer play takes the guard, so an older playback
// that ends late leaves the newer mode alone; another word id resets.
//
//   WordLearningSentencePlayback { audioSession: step.audioSession; wordId: word.autoId }
//   playback.play(address, true)     // slow, mode 2 until it ends

#include "vanto_audio/src/audio/audio_player_service.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace movra::features::wordbook {

class WordLearningSentencePlayback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // QObject type AudioSession; none plays nothing.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    Q_PROPERTY(qint64 wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)
    // 0 idle, 1 normal, 2 slow.
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)

public:
    enum class Mode { idle, normal, slow };

    using QObject::QObject;

    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);
    qint64 wordId() const { return wordId_; }
    void setWordId(qint64 id);
    int mode() const { return int(mode_); }

    // Normal (1.0) or slow (0.5) play of `address`; "" does nothing.
    Q_INVOKABLE void play(const QString &address, bool slow);
    QCoro::Task<void> playSentence(QString address, bool slow);

    // The page kept for `wordId` across rebuilds of the pager (0 at first).
    Q_INVOKABLE int storedPage(qint64 wordId) const;
    Q_INVOKABLE void storePage(qint64 wordId, int page);

    // How one sentence (its bean's map) is drawn; see sentence_runs.h.
    Q_INVOKABLE QVariantMap runs(const QVariantMap &sentence, const QString &learnedWord) const;
    Q_INVOKABLE QString audioAddress(const QVariantMap &sentence) const;

signals:
    void audioSessionChanged();
    void wordIdChanged();
    void modeChanged();

private:
    void setMode(Mode mode);

    QPointer<QObject> audioSession_;
    qint64 wordId_ = 0;
    Mode mode_ = Mode::idle;
    vanto_audio::AudioOperationGuard guard_;
};

} // namespace movra::features::wordbook
