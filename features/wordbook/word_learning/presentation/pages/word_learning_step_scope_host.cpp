/*
 * Gives an audio scope host the coordinator's scope for one step. Coordinator and step may arrive
 * in either order: each setter calls takeScope, which does nothing until both are there and then
 * hands the scope over once. After that the step is fixed.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_step_scope_host.h"

#include "features/wordbook/word_learning/presentation/pages/word_learning_page_coordinator.h"

namespace movra::features::wordbook {

WordLearningStepScopeHost::WordLearningStepScopeHost(QQuickItem *parent) : AudioScopeHost(parent) {}

QObject *WordLearningStepScopeHost::coordinatorObject() const
{
    return coordinator_.data();
}

void WordLearningStepScopeHost::setCoordinatorObject(QObject *coordinator)
{
    auto *next = qobject_cast<WordLearningPageCoordinator *>(coordinator);
    if (coordinator_ || !next)
        return;
    coordinator_ = next;
    takeScope();
    emit coordinatorChanged();
}

void WordLearningStepScopeHost::setStep(int step)
{
    if (step_ == step || scopeTaken_)
        return;
    step_ = step;
    takeScope();
    emit stepChanged();
}

void WordLearningStepScopeHost::takeScope()
{
    // The initial step of -1 fails the range check, so no scope is taken before a step is set.
    if (scopeTaken_ || !coordinator_ || step_ < 0 || step_ >= static_cast<int>(kWordLearningSteps.size()))
        return;
    scopeTaken_ = true;
    setScope(coordinator_->audioScopeFor(kWordLearningSteps[static_cast<std::size_t>(step_)]));
}

void WordLearningStepScopeHost::componentComplete()
{
    // Comes before the base class completes, so that the step's scope is already in place by then.
    takeScope();
    AudioScopeHost::componentComplete();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_step_scope_host.cpp"
