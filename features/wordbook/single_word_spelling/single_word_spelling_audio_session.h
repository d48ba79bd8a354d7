#pragma once

// The write step's sounds: the word (a playing flag while it sounds), the
// right-answer sound to its end and the wrong-answer sound, on the step's
// audio session through a task controller of its own.

#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::vanto_audio {
class AudioSession;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

class SingleWordSpellingAudioSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    static constexpr const char *kSuccessSound = "assets/mp3/success-1.mp3";
    static constexpr const char *kWrongSound = "assets/mp3/failure-1.mp3";

    explicit SingleWordSpellingAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                            QObject *parent = nullptr);
    ~SingleWordSpellingAudioSession() override;

    // True while a word asked for through this session plays.
    bool playing() const { return playing_; }
    bool isDisposed() const { return disposed_; }

    // Starts the word without waiting for its end.
    void playWord(const QString &url);
    // The right-answer sound to its end; interrupted at once after dispose.
    QCoro::Task<vanto_audio::PlayResult> playSuccess();
    // Starts the wrong-answer sound without waiting.
    void playAsset();
    // Once: ends the task, detaches and stops whatever the session plays.
    void dispose();

signals:
    void playingChanged(bool playing);

private:
    void setPlaying(bool playing);
    // Starts the request; one that cannot start clears the playing flag.
    static QCoro::Task<void> start(QPointer<SingleWordSpellingAudioSession> self,
                                       std::shared_ptr<vanto_audio::AudioSession> session,
                                       vanto_audio::AudioRequest request);

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    QMetaObject::Connection processing_;
    bool playing_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
