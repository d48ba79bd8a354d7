#pragma once

// The base of the choice exercises' sounds on the page's audio session. Each
// play takes a new generation; a newer play, a stop (own or from outside)
// and dispose supersede the running one, which then answers interrupted,
// whatever the player reported. The phase (the subclass's enum as an int)
// tells the page what sounds; it returns to idle (0) when the latest play
// ends or on a stop. A play never raises: a failure is logged and answers
// failed.

#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::wordbook {

class ExerciseAudioSession : public QObject, private vanto_audio::InternalStopGuard
{
    Q_OBJECT

public:
    ~ExerciseAudioSession() override;

    quint64 generation() const { return generation_; }
    bool isDisposed() const { return disposed_; }

    // Ends what plays; returns at once.
    void stop();
    // Once: supersedes the running play, detaches, stops the session
    // without waiting; every later play answers interrupted.
    void dispose();

protected:
    // `owner` names the session in the log.
    ExerciseAudioSession(std::shared_ptr<vanto_audio::AudioSession> session, QString owner, QObject *parent);

    int phaseValue() const { return phase_; }
    QCoro::Task<vanto_audio::PlayResult> playAs(vanto_audio::AudioRequest request, int phase);
    // Told after each change of the phase.
    virtual void phaseValueChanged() = 0;

private:
    void onStopped();
    void setPhaseValue(int phase);

    std::shared_ptr<vanto_audio::AudioSession> session_;
    QString owner_;
    quint64 stopListener_ = 0;
    quint64 generation_ = 0;
    int phase_ = 0;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
