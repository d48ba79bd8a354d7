import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The step selector over the word card (学 读 练 拼 写): a row of equal
// items on the step strip (transparent in tablet landscape); step i is
// reached when i <= currentIndex. Every step can be chosen at any time.
// The strip is the first-use guide's target "learningSteps".
//   labels: list of texts
//   currentIndex: int
//   signal stepSelected(int index)
Item {
    id: selector
    objectName: "wordLearningStepSelector"

    property var labels: []
    property int currentIndex: 0

    signal stepSelected(int index)

    readonly property color stripColor: Sizing.isPadLandscape ? Theme.colors.transparent : Theme.colors.orangeWhisper

    implicitWidth: Sizing.windowWidth
    implicitHeight: Sizing.landscapeRpx(100)

    WordbookGuideAnchor {
        anchors.fill: parent
        target: "learningSteps"

        Rectangle {
            objectName: "stepStrip"
            color: selector.stripColor
            Row {
                anchors.fill: parent
                Repeater {
                    model: selector.labels.length
                    WordLearningStepItem {
                        readonly property var flags: WordLearningBarRules.stepItem(index, selector.currentIndex,
                                                                                   selector.labels.length)
                        objectName: "stepItem" + index
                        width: parent.width / Math.max(1, selector.labels.length)
                        height: parent.height
                        label: selector.labels[index]
                        stepIndex: index
                        count: selector.labels.length
                        reached: flags.reached
                        leftConnectorReached: flags.leftConnectorReached
                        rightConnectorReached: flags.rightConnectorReached
                        stripColor: Sizing.isPadLandscape ? Theme.colors.surface : Theme.colors.orangeWhisper
                        onTapped: selector.stepSelected(index)
                    }
                }
            }
        }
    }
}
