/*
 * Keeps the shown step, the step pager, the steps' audio scopes and the word tab strip in line. A
 * step chosen by call goes through setStep and then movePager, while a swipe needs setStep alone.
 * Words run through the shared cursor: selectWord moves it, and its changed signal brings the tab
 * strip along once attach has run. After dispose, requests to change the step, the word or the
 * tabs do nothing.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_coordinator.h"

#include "features/wordbook/word_learning/presentation/pages/word_learning_tab_controller.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"

#include "core/keyboard/keyboard_avoidance_controller.h"
#include "shared/selection/single_level_selection_controller.h"

#include <QVariant>

#include <cmath>

namespace movra::features::wordbook {

WordLearningPageCoordinator::WordLearningPageCoordinator(vanto_audio::AudioPlaybackScope::Ptr pageScope,
                                                         WordLearningController *controller,
                                                         QString sessionScopeId, QObject *parent)
    : QObject(parent),
      cursor_(controller ? &controller->wordSelection() : nullptr),
      sessionScopeId_(std::move(sessionScopeId)),
      keyboard_(std::make_unique<core::KeyboardAvoidanceController>())
{
    // scopes_ follows the order of kWordLearningSteps, which is also the enum's order;
    // audioScopeFor indexes by the enum value and relies on that.
    for (std::size_t i = 0; i < scopes_.size(); ++i)
        scopes_[i] = vanto_audio::AudioPlaybackScope::create(pageScope, kWordLearningSteps[i] == currentStep_);
}

WordLearningPageCoordinator::~WordLearningPageCoordinator()
{
    dispose();
}

void WordLearningPageCoordinator::attach()
{
    // A live connection ends the call here, so one cursor move does not reach cursorMoved twice.
    if (disposed_ || !cursor_ || cursorConnection_)
        return;
    cursorConnection_ = connect(cursor_.data(), &shared::SingleLevelSelectionController::changed, this,
                                &WordLearningPageCoordinator::cursorMoved);
}

void WordLearningPageCoordinator::cursorMoved()
{
    // While the strip is itself changing, the cursor's move is not answered with another
    // animation.
    if (tabs_ && cursor_ && !tabs_->changing())
        tabs_->animateTo(cursor_->index());
}

void WordLearningPageCoordinator::ensureTabs(const WordLearningState &state)
{
    if (disposed_ || state.tabsList.empty())
        return;
    const int count = static_cast<int>(state.tabsList.size());
    if (tabs_ && tabs_->count() == count)
        return;
    const int index = cursor_ ? cursor_->index() : 0;
    // The old controller lives in previous until this method returns, so listeners can move to the
    // new one during the signal before the old one is deleted.
    auto previous = std::exchange(tabs_, std::make_unique<WordLearningTabController>(count, index));
    emit tabControllerChanged();
}

void WordLearningPageCoordinator::selectWord(int index)
{
    // Moves the cursor only; the strip follows through cursorMoved.
    if (!disposed_ && cursor_)
        cursor_->select(index);
}

void WordLearningPageCoordinator::selectStep(WordLearningStep step)
{
    setStep(step);
    movePager(step);
}

void WordLearningPageCoordinator::selectStepIndex(int index)
{
    if (index >= 0 && index < static_cast<int>(kWordLearningSteps.size()))
        selectStep(kWordLearningSteps[static_cast<std::size_t>(index)]);
}

void WordLearningPageCoordinator::setStep(WordLearningStep step)
{
    if (disposed_ || step == currentStep_)
        return;
    // Stored before the scopes and the signal, so listeners already read the new step.
    currentStep_ = step;
    for (std::size_t i = 0; i < scopes_.size(); ++i) {
        if (!scopes_[i]->isDisposed())
            scopes_[i]->setActive(kWordLearningSteps[i] == step);
    }
    emit currentStepChanged();
}

void WordLearningPageCoordinator::movePager(WordLearningStep step)
{
    if (disposed_ || !pager_)
        return;
    const int target = static_cast<int>(step);
    const QVariant page = pager_->property("page");
    // The page is a real number while the pager moves: 1.6 rounds to 2, so a request for step 2
    // sends no jump, while 1.4 rounds to 1 and does. A pager without a valid page is told to jump
    // anyway.
    if (page.isValid() && static_cast<int>(std::lround(page.toDouble())) == target)
        return;
    QMetaObject::invokeMethod(pager_.data(), "jumpTo", Q_ARG(QVariant, QVariant(target)));
}

void WordLearningPageCoordinator::onStepPageChanged(int index)
{
    if (index >= 0 && index < static_cast<int>(kWordLearningSteps.size()))
        setStep(kWordLearningSteps[static_cast<std::size_t>(index)]);
}

void WordLearningPageCoordinator::resetStepToLearn()
{
    selectStep(WordLearningStep::learn);
}

vanto_audio::AudioPlaybackScope::Ptr WordLearningPageCoordinator::audioScopeFor(WordLearningStep step) const
{
    return scopes_[static_cast<std::size_t>(step)];
}

WordLearningSession WordLearningPageCoordinator::sessionFor(const WordLearningState &state) const
{
    // Without a selected word the session carries -1 as its word id.
    return {sessionScopeId_, state.selectWordObject ? state.selectedWordId() : -1, state.contentRevision};
}

void WordLearningPageCoordinator::setPager(QObject *pager)
{
    if (pager_ == pager)
        return;
    pager_ = pager;
    emit pagerChanged();
}

QObject *WordLearningPageCoordinator::tabControllerObject() const
{
    return tabs_.get();
}

QObject *WordLearningPageCoordinator::keyboardAvoidanceObject() const
{
    return keyboard_.get();
}

void WordLearningPageCoordinator::dispose()
{
    if (disposed_)
        return;
    // Set first, so a listener that calls back during the signal below finds the coordinator
    // closed.
    disposed_ = true;
    for (const auto &scope : scopes_) {
        if (scope->isDisposed())
            continue;
        // Running tasks end with the reason disposed before their scope goes.
        scope->cancelTasks(vanto_audio::AudioTaskEnd::disposed);
        scope->dispose();
    }
    disconnect(cursorConnection_);
    cursorConnection_ = {};
    if (tabs_) {
        // Cleared before the signal, so listeners read null and not a deleted strip.
        tabs_.reset();
        emit tabControllerChanged();
    }
    // Disposed but not deleted: the property is CONSTANT, and its pointer stays valid as long as
    // the coordinator lives.
    if (keyboard_)
        keyboard_->dispose();
    pager_ = nullptr;
}

} // namespace movra::features::wordbook

#include "moc_word_learning_page_coordinator.cpp"
