#pragma once

// Which step screens of one word card are built: the current step at once,
// the others after the card's first frame, one per frame, the nearest to
// the current step first. A step that becomes current before its turn is
// built at once; a built step stays built.
//
//   WordLearningStepBuilds { id: builds; currentStep: model.currentStep }
//   Loader { active: (builds.built & (1 << index)) !== 0 }

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordLearningStepBuilds : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentStep READ currentStep WRITE setCurrentStep NOTIFY currentStepChanged)
    // Bit i set: step i is built.
    Q_PROPERTY(int built READ built NOTIFY builtChanged)
    Q_PROPERTY(bool allBuilt READ allBuilt NOTIFY builtChanged)

public:
    static constexpr int kStepCount = 5;

    explicit WordLearningStepBuilds(QObject *parent = nullptr);

    int currentStep() const { return currentStep_; }
    void setCurrentStep(int step);
    int built() const { return built_; }
    bool allBuilt() const { return built_ == (1 << kStepCount) - 1; }
    bool isBuilt(int step) const { return step >= 0 && step < kStepCount && (built_ & (1 << step)) != 0; }
    // The step built after the next frame; -1 when all are built.
    int nextToBuild() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void currentStepChanged();
    void builtChanged();

private:
    void build(int step);
    void scheduleNext();

    int currentStep_ = 0;
    int built_ = 0;
    bool complete_ = false;
    bool scheduled_ = false;
};

} // namespace movra::features::wordbook
