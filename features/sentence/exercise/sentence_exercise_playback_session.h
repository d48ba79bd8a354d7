#pragma once

// Plays the current sentence of an exercise page on the page's audio
// session: a whole recording, or a stretch between a start and an end
// position (stopped at the first reported position at or past the end),
// goes back 2 s (undo), keeps the speed, plays the right and wrong clips and
// runs one delayed action as a task of its own on the session, so that any
// new request on the session, a stop or a covered page drops it. Pages play
// the sound first and schedule after:
//
//   playback.playSuccess();
//   playback.scheduleAction(1500ms, [this] { controller->next(); });
//
// The audio session belongs to the page's host; dispose this first.

#include "platform/async/clock.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioSession;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::sentence::exercise {

class SentenceExercisePlaybackSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(double speed READ speed NOTIFY stateChanged)

public:
    static constexpr platform::Millis kUndoStep{2000};
    static inline const QString kSuccessSound = QStringLiteral("assets/mp3/success-1.mp3");
    static inline const QString kLetterSuccessSound = QStringLiteral("assets/mp3/letter_success.mp3");
    static inline const QString kFailureSound = QStringLiteral("assets/mp3/failure-1.mp3");

    explicit SentenceExercisePlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                             QObject *parent = nullptr);
    ~SentenceExercisePlaybackSession() override;

    bool playing() const { return playing_; }
    double speed() const { return speed_; }
    bool isDisposed() const { return disposed_; }
    bool hasPendingAction() const { return pendingAction_; }

    // An empty address stops. Returns at once.
    void play(const QString &url, std::optional<platform::Millis> initialPosition = std::nullopt,
              std::optional<platform::Millis> endPosition = std::nullopt);
    void stop();
    // While playing: back 2 s, never below `minimumPosition`; otherwise the
    // sentence (or stretch) again from its start.
    void undo(const QString &url, std::optional<platform::Millis> initialPosition = std::nullopt,
              std::optional<platform::Millis> endPosition = std::nullopt,
              platform::Millis minimumPosition = platform::Millis(0));
    // Kept for every play; applied at once only while playing.
    void changeSpeed(double speed);
    void scheduleAction(platform::Millis delay, std::function<void()> callback);
    void cancelPendingAction();
    void playSuccess() { playFeedback(kSuccessSound); }
    void playLetterSuccess() { playFeedback(kLetterSuccessSound); }
    void playFailure() { playFeedback(kFailureSound); }
    void dispose();

signals:
    // On every change of the state (no equality check).
    void stateChanged();

private:
    QCoro::Task<void> submit(QString url, std::optional<platform::Millis> initialPosition, quint64 generation);
    QCoro::Task<void> runAction(platform::Millis delay, std::function<void()> callback);
    void playFeedback(const QString &asset);
    void publish(bool playing, double speed);
    void finishPlayback();
    void onExternallyStopped();
    void onPosition(qint64 positionMs);

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    std::optional<platform::Millis> endPosition_;
    quint64 generation_ = 0;
    quint64 actionGeneration_ = 0;
    bool pendingAction_ = false;
    bool playing_ = false;
    double speed_ = 1.0;
    bool disposed_ = false;
    QList<QMetaObject::Connection> connections_;
};

} // namespace movra::features::sentence::exercise
