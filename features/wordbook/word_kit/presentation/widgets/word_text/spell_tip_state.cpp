/*
 * Shows a tip for a fixed time after a tap and ignores further taps until it is hidden again.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/spell_tip_state.h"

#include <QPointer>

namespace movra::features::wordbook {

SpellTipState::~SpellTipState()
{
    stopTimer();
}

void SpellTipState::stopTimer()
{
    if (timer_ != 0)
        platform::Clock::instance().stopTimer(timer_);
    timer_ = 0;
}

bool SpellTipState::tap(const QString &word)
{
    if (showing_ || word.isEmpty())
        return false;
    stopTimer();
    showing_ = true;
    emit showingChanged();
    // Guards the callback in case the object is gone when it runs.
    QPointer<SpellTipState> self(this);
    timer_ = platform::Clock::instance().startTimer(std::chrono::milliseconds(kShowMs), [self] {
        if (!self)
            return;
        // Cleared before the signal, so a handler that taps again keeps its new timer id.
        self->timer_ = 0;
        self->showing_ = false;
        emit self->showingChanged();
    });
    return true;
}

} // namespace movra::features::wordbook

#include "moc_spell_tip_state.cpp"
