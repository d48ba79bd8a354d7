/*
 * Spreads the building of step screens over frames, with a bit mask as the record of what is
 * built. Completion builds the current step and starts a chain of frame callbacks, in which each
 * callback builds one step and asks for the next. A change of the current step builds that one
 * directly and leaves the chain to find what remains.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_step_builds.h"

#include "core/keyboard/next_frame.h"

#include <QPointer>

namespace movra::features::wordbook {

WordLearningStepBuilds::WordLearningStepBuilds(QObject *parent) : QObject(parent) {}

void WordLearningStepBuilds::setCurrentStep(int step)
{
    if (step == currentStep_)
        return;
    currentStep_ = step;
    if (complete_)
        build(step);
    emit currentStepChanged();
}

void WordLearningStepBuilds::componentComplete()
{
    complete_ = true;
    build(currentStep_);
    scheduleNext();
}

int WordLearningStepBuilds::nextToBuild() const
{
    // With step 1 current and built, the rest follow as 2, 0, 3, 4: the later neighbour wins a
    // tie, and indexes off either end are skipped.
    for (int distance = 1; distance < kStepCount; ++distance) {
        for (const int step : {currentStep_ + distance, currentStep_ - distance}) {
            if (step >= 0 && step < kStepCount && !isBuilt(step))
                return step;
        }
    }
    return -1;
}

void WordLearningStepBuilds::build(int step)
{
    if (step < 0 || step >= kStepCount || isBuilt(step))
        return;
    built_ |= 1 << step;
    emit builtChanged();
}

void WordLearningStepBuilds::scheduleNext()
{
    if (scheduled_ || nextToBuild() < 0)
        return;
    scheduled_ = true;
    core::NextFrame::schedule([self = QPointer<WordLearningStepBuilds>(this)] {
        if (!self)
            return;
        // Cleared before scheduleNext, which would otherwise return at once and end the chain.
        self->scheduled_ = false;
        // The last step may have been built by setCurrentStep meanwhile; nextToBuild then gives
        // -1, which build ignores.
        self->build(self->nextToBuild());
        self->scheduleNext();
    });
}

} // namespace movra::features::wordbook

#include "moc_word_learning_step_builds.cpp"
