#pragma once

// The timing of one exercise round and its hand-over to the result page:
// `complete` calls the callback 2 s later, once per round, on a timer of
// its own that only `restart` and `dispose` cancel (sounds, stops and
// swipes on the page leave it alone).
//
//   SentenceExerciseSession round;
//   if (round.complete([this] { openResult(round.elapsedSeconds()); })) ...
//   round.restart();   // "再来一次"

#include "features/sentence/exercise/practice_round_timer.h"

#include "platform/async/clock.h"

#include <functional>

namespace movra::features::sentence::exercise {

class SentenceExerciseSession
{
public:
    static constexpr platform::Millis kHandOverDelay{2000};

    SentenceExerciseSession() = default;
    ~SentenceExerciseSession();
    SentenceExerciseSession(const SentenceExerciseSession &) = delete;
    SentenceExerciseSession &operator=(const SentenceExerciseSession &) = delete;

    // False when the round is already completed.
    bool complete(std::function<void()> callback);
    void restart();
    qint64 elapsedSeconds() const { return timer_.elapsedSeconds(); }
    bool isCompleted() const { return completed_; }
    bool hasPendingHandOver() const { return pending_ != 0; }
    void dispose();

private:
    void cancelPending();

    PracticeRoundTimer timer_;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId pending_ = 0;
    bool completed_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::sentence::exercise
