/*
 * Runs one delayed callback per round: complete sets completed_ and starts a timer, restart drops
 * the timer and opens a new round, and dispose, called by the destructor at the latest, ends it
 * for good.
 */
#include "features/sentence/exercise/sentence_exercise_session.h"

namespace movra::features::sentence::exercise {

SentenceExerciseSession::~SentenceExerciseSession()
{
    dispose();
}

bool SentenceExerciseSession::complete(std::function<void()> callback)
{
    if (completed_ || disposed_)
        return false;
    completed_ = true;
    cancelPending();
    clock_ = &platform::Clock::instance();
    pending_ = clock_->startTimer(kHandOverDelay, [this, callback = std::move(callback)] {
        // Cleared before the callback, so a restart from inside it finds no timer to stop.
        pending_ = 0;
        if (!disposed_ && callback)
            callback();
    });
    return true;
}

void SentenceExerciseSession::restart()
{
    if (disposed_)
        return;
    cancelPending();
    completed_ = false;
    timer_.restart();
}

void SentenceExerciseSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    cancelPending();
}

void SentenceExerciseSession::cancelPending()
{
    // A non-zero id implies clock_ is set, as complete assigns it first.
    if (pending_ != 0)
        platform::Clock::stopTimerOn(clock_, pending_);
    pending_ = 0;
}

} // namespace movra::features::sentence::exercise
