import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The bar under the word card that moves to the previous or next word, or,
// when the learn mode is afterSteps, through the current word's steps
// first (WordLearningBarRules.previousButton / nextButton).
//   hasPrevious, hasNext: bool
//   learnMode: int                 0 immediate, 1 afterSteps
//   currentStep, stepCount: int
//   hasPreviousStepAction, hasNextStepAction: bool   false: a step button
//                                  reports the word signal instead
//   signal previousWordTapped(), nextWordTapped(), previousStepTapped(),
//          nextStepTapped()
Item {
    id: nav
    objectName: "wordLearningBottomNav"

    property bool hasPrevious: false
    property bool hasNext: false
    property int learnMode: 0
    property int currentStep: 0
    property int stepCount: 5
    property bool hasPreviousStepAction: true
    property bool hasNextStepAction: true

    signal previousWordTapped()
    signal nextWordTapped()
    signal previousStepTapped()
    signal nextStepTapped()

    readonly property var inputs: ({ hasPrevious: hasPrevious, hasNext: hasNext, learnMode: learnMode,
                                     currentStep: currentStep, stepCount: stepCount,
                                     hasPreviousStepAction: hasPreviousStepAction,
                                     hasNextStepAction: hasNextStepAction })
    readonly property var previousButton: WordLearningBarRules.previousButton(inputs)
    readonly property var nextButton: WordLearningBarRules.nextButton(inputs)
    readonly property real safeBottom: WindowInsets.bottomSafeHeight

    function run(action) {
        if (action === "previousWord")
            previousWordTapped()
        else if (action === "nextWord")
            nextWordTapped()
        else if (action === "previousStep")
            previousStepTapped()
        else if (action === "nextStep")
            nextStepTapped()
    }

    implicitWidth: Sizing.windowWidth
    implicitHeight: Sizing.landscapeRpx(150) + safeBottom

    DecoratedBox {
        anchors.fill: parent
        color: Theme.gradients.bottomBarDecoration.color
        shadows: Theme.gradients.bottomBarDecoration.shadows
        skeletonPlain: true
    }
    Row {
        id: buttons
        readonly property real buttonWidth: nav.width * 0.35
        width: parent.width
        height: parent.height - nav.safeBottom
        spacing: (width - 2 * buttonWidth) / 3
        leftPadding: spacing

        WordLearningNavButton {
            objectName: "previousButton"
            anchors.verticalCenter: parent.verticalCenter
            width: buttons.buttonWidth
            isPrevious: true
            label: nav.previousButton.label
            enabled: nav.previousButton.enabled
            onTapped: nav.run(nav.previousButton.action)
        }
        WordLearningNavButton {
            objectName: "nextButton"
            anchors.verticalCenter: parent.verticalCenter
            width: buttons.buttonWidth
            isPrevious: false
            label: nav.nextButton.label
            enabled: nav.nextButton.enabled
            onTapped: nav.run(nav.nextButton.action)
        }
    }
}
