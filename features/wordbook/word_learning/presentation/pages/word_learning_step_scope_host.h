#pragma once

// The audio scope host around one step screen: it switches the
// coordinator's scope of its step instead of making its own, so that only
// the current step can play.
//
//   WordLearningStepScopeHost {
//       coordinator: model.coordinator
//       step: 3
//       active: model.currentStep === 3
//       SpellStep {}
//   }

#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QPointer>

namespace movra::features::wordbook {

class WordLearningPageCoordinator;

class WordLearningStepScopeHost : public vanto_audio::AudioScopeHost
{
    Q_OBJECT
    QML_ELEMENT
    // A WordLearningPageCoordinator; set once, before the host completes.
    Q_PROPERTY(QObject *coordinator READ coordinatorObject WRITE setCoordinatorObject NOTIFY coordinatorChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit WordLearningStepScopeHost(QQuickItem *parent = nullptr);

    int step() const { return step_; }
    void setStep(int step);

signals:
    void coordinatorChanged();
    void stepChanged();

protected:
    void componentComplete() override;

private:
    QObject *coordinatorObject() const;
    void setCoordinatorObject(QObject *coordinator);
    void takeScope();

    QPointer<WordLearningPageCoordinator> coordinator_;
    int step_ = -1;
    bool scopeTaken_ = false;
};

} // namespace movra::features::wordbook
