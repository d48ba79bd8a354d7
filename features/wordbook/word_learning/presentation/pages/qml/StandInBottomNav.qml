import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// Stands in for the bottom navigation until its view is in the module.
Row {
    id: nav
    objectName: "wordLearningBottomNav"

    property bool hasPrevious: false
    property bool hasNext: false
    property int learnMode: 1
    property int currentStep: 0
    property int stepCount: 5
    signal previousWordTapped()
    signal nextWordTapped()
    signal previousStepTapped()
    signal nextStepTapped()

    height: Sizing.rpx(100)
    Repeater {
        model: [
            { name: "wordLearningPreviousWord", text: "上一词", enabled: nav.hasPrevious },
            { name: "wordLearningPreviousStep", text: "上一步", enabled: nav.currentStep > 0 },
            { name: "wordLearningNextStep", text: "下一步", enabled: nav.currentStep < nav.stepCount - 1 },
            { name: "wordLearningNextWord", text: "下一词", enabled: nav.hasNext }
        ]
        Text {
            objectName: modelData.name
            width: nav.width / 4
            height: nav.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: modelData.text
            font.pixelSize: Sizing.rpx(28)
            color: modelData.enabled ? Theme.colors.brandOrange : Theme.colors.disabledGrey
            TapHandler {
                enabled: modelData.enabled
                onTapped: [nav.previousWordTapped, nav.previousStepTapped, nav.nextStepTapped,
                           nav.nextWordTapped][index]()
            }
        }
    }
}
