#pragma once

// The step axis of the word-learning page: which step is shown, which step
// may play sound, the step pager and the word tab strip. Each step has its
// own playback scope under the page's scope; only the current step's scope
// is active, so a hidden step's sounds end and it cannot start new ones.

#include "features/wordbook/word_learning/data/word_learning_step.h"

#include "vanto_audio/src/audio/audio_playback_scope.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

namespace movra::core {
class KeyboardAvoidanceController;
}

namespace movra::shared {
class SingleLevelSelectionController;
}

namespace movra::features::wordbook {

class WordLearningController;
class WordLearningState;
class WordLearningTabController;

class WordLearningPageCoordinator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentStep READ currentStepIndex NOTIFY currentStepChanged)
    Q_PROPERTY(QObject *tabController READ tabControllerObject NOTIFY tabControllerChanged)
    Q_PROPERTY(QObject *keyboardAvoidance READ keyboardAvoidanceObject CONSTANT)
    Q_PROPERTY(QObject *pager READ pager WRITE setPager NOTIFY pagerChanged)

public:
    // `pageScope` may be none (no scope above the page). The controller
    // must outlive the coordinator or be disposed with it.
    WordLearningPageCoordinator(vanto_audio::AudioPlaybackScope::Ptr pageScope, WordLearningController *controller,
                                QString sessionScopeId, QObject *parent = nullptr);
    ~WordLearningPageCoordinator() override;

    // Follows the word cursor with the tab strip.
    void attach();
    // A tab controller for the state's tab list, unless one for the same
    // count exists or the list is empty.
    void ensureTabs(const WordLearningState &state);
    Q_INVOKABLE void selectWord(int index);
    void selectStep(WordLearningStep step);
    Q_INVOKABLE void selectStepIndex(int index);
    // The pupil swiped to `index`: the pager already shows it.
    Q_INVOKABLE void onStepPageChanged(int index);
    Q_INVOKABLE void resetStepToLearn();
    vanto_audio::AudioPlaybackScope::Ptr audioScopeFor(WordLearningStep step) const;
    WordLearningSession sessionFor(const WordLearningState &state) const;
    void dispose();

    WordLearningStep currentStep() const { return currentStep_; }
    int currentStepIndex() const { return static_cast<int>(currentStep_); }
    WordLearningTabController *tabController() const { return tabs_.get(); }
    core::KeyboardAvoidanceController *keyboardAvoidance() const { return keyboard_.get(); }
    const QString &sessionScopeId() const { return sessionScopeId_; }
    bool isDisposed() const { return disposed_; }

    // The step pager: an item with the real property `page` and the method
    // jumpTo(index) that moves without animation.
    QObject *pager() const { return pager_; }
    void setPager(QObject *pager);

signals:
    void currentStepChanged();
    void tabControllerChanged();
    void pagerChanged();

private:
    QObject *tabControllerObject() const;
    QObject *keyboardAvoidanceObject() const;
    void setStep(WordLearningStep step);
    void movePager(WordLearningStep step);
    void cursorMoved();

    std::array<vanto_audio::AudioPlaybackScope::Ptr, 5> scopes_;
    // The controller's cursor; gone with the controller.
    QPointer<shared::SingleLevelSelectionController> cursor_;
    QString sessionScopeId_;
    WordLearningStep currentStep_ = WordLearningStep::learn;
    std::unique_ptr<WordLearningTabController> tabs_;
    std::unique_ptr<core::KeyboardAvoidanceController> keyboard_;
    QPointer<QObject> pager_;
    QMetaObject::Connection cursorConnection_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
