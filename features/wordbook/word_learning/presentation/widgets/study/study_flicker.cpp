/*
 * Animates an opacity with a chain of single timers: each tick works out the value from the time
 * since restart and starts the next timer, until a second has passed. The timer id doubles as the
 * running flag, so runningChanged is emitted when the chain starts or ends, not on a restart
 * midway.
 */
#include "features/wordbook/word_learning/presentation/widgets/study/study_flicker.h"

#include "features/wordbook/word_learning/presentation/widgets/study/study_view_rules.h"

namespace movra::features::wordbook {

StudyFlicker::~StudyFlicker()
{
    // The timer's callback holds a bare this, so it must not outlive the object.
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(timer_);
}

void StudyFlicker::restart()
{
    const bool wasRunning = running();
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(timer_);
    timer_ = 0;
    startedMs_ = platform::Clock::instance().monotonicMs();
    setOpacity(1);
    timer_ = platform::Clock::instance().startTimer(platform::Millis(kTickMs), [this] { tick(); });
    if (!wasRunning)
        emit runningChanged();
}

void StudyFlicker::stop()
{
    if (timer_ == 0)
        return;
    platform::Clock::instance().stopTimer(timer_);
    timer_ = 0;
    setOpacity(1);
    emit runningChanged();
}

void StudyFlicker::tick()
{
    timer_ = 0;
    // Measured from the start, so late ticks skip ahead instead of stretching the flicker.
    const qint64 elapsed = platform::Clock::instance().monotonicMs() - startedMs_;
    setOpacity(studyFlickerOpacityAt(double(elapsed)));
    if (elapsed >= kStudyFlickerMs) {
        emit runningChanged();
        return;
    }
    timer_ = platform::Clock::instance().startTimer(platform::Millis(kTickMs), [this] { tick(); });
}

void StudyFlicker::setOpacity(qreal opacity)
{
    if (opacity_ == opacity)
        return;
    opacity_ = opacity;
    emit opacityChanged();
}

} // namespace movra::features::wordbook

#include "moc_study_flicker.cpp"
