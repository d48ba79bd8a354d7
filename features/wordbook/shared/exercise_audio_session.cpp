/*
 * Plays an exercise's sounds and decides whether each result still counts. playAs() takes a number
 * from generation_ and compares it again after the wait. Whatever supersedes a play raises that
 * number, so the older play leaves the phase to the newer event.
 */
#include "features/wordbook/shared/exercise_audio_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace movra::features::wordbook {

using vanto_audio::PlayResult;

ExerciseAudioSession::ExerciseAudioSession(std::shared_ptr<vanto_audio::AudioSession> session, QString owner,
                                           QObject *parent)
    : QObject(parent)
    , session_(std::move(session))
    , owner_(std::move(owner))
{
    // With no session there is nothing to listen to, and playAs() turns each request away.
    if (!session_)
        return;
    QPointer<ExerciseAudioSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onStopped();
    });
}

ExerciseAudioSession::~ExerciseAudioSession() { dispose(); }

QCoro::Task<PlayResult> ExerciseAudioSession::playAs(vanto_audio::AudioRequest request, int phase)
{
    if (disposed_ || !session_)
        co_return PlayResult::interrupted;
    // If one play takes 1 and a second takes 2, the first finds 1 != 2 when it returns and must
    // not clear the second's phase.
    const quint64 token = ++generation_;
    setPhaseValue(phase);
    // This object can be destroyed during the wait, so the coroutine works on local copies and
    // reaches members only after checking `self`.
    const QPointer<ExerciseAudioSession> self(this);
    const auto session = session_;
    const QString owner = owner_;
    PlayResult result = PlayResult::failed;
    std::exception_ptr failure;
    try {
        auto playing = session->playRequestAndWait(std::move(request));
        result = co_await std::move(playing);
    } catch (...) {
        failure = std::current_exception();
    }
    // Uses the copied owner name and comes before the check below, so a superseded play's failure
    // is logged too.
    if (failure)
        core::AppLog::debug(owner + QStringLiteral(".play 失败: ") + core::errorText(failure));
    if (!self || self->disposed_ || token != self->generation_)
        co_return PlayResult::interrupted;
    self->setPhaseValue(0);
    co_return result;
}

void ExerciseAudioSession::stop()
{
    ++generation_;
    if (disposed_)
        return;
    setPhaseValue(0);
    // Goes through the guard, which lets onStopped() tell this stop from one made elsewhere.
    stopInternally(session_);
}

void ExerciseAudioSession::onStopped()
{
    // Our own stop has already moved on.
    if (isStoppingInternally())
        return;
    ++generation_;
    if (!disposed_)
        setPhaseValue(0);
}

// Tells no phase change: the destructor calls this when the subclass, and with it
// phaseValueChanged(), is already gone.
void ExerciseAudioSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++generation_;
    if (!session_)
        return;
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    // Stopped without waiting: the stop's task runs on without us.
    if (!session_->isDisposed())
        session_->stopPlayback();
}

void ExerciseAudioSession::setPhaseValue(int phase)
{
    if (phase_ == phase)
        return;
    phase_ = phase;
    phaseValueChanged();
}

} // namespace movra::features::wordbook

#include "moc_exercise_audio_session.cpp"
