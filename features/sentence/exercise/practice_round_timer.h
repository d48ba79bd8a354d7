#pragma once

// The clock of one exercise round, on the process clock: it starts when
// made and again at each restart.

#include <QtGlobal>

namespace movra::features::sentence::exercise {

class PracticeRoundTimer
{
public:
    // 99:59:59.
    static constexpr qint64 kMaxSeconds = 359999;

    PracticeRoundTimer();

    void restart();
    // Whole seconds since the start, truncated, within 0..kMaxSeconds.
    qint64 elapsedSeconds() const;

private:
    qint64 startMs_ = 0;
};

} // namespace movra::features::sentence::exercise
