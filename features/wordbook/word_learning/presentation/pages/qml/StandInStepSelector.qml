import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// Stands in for the step selector until its view is in the module.
Row {
    id: selector
    objectName: "wordLearningStepSelector"

    property var labels: ["学", "读", "练", "拼", "写"]
    property int currentIndex: 0
    signal stepTapped(int index)

    height: Sizing.rpx(80)
    Repeater {
        model: selector.labels
        Item {
            objectName: "wordLearningStepItem" + index
            width: selector.width / selector.labels.length
            height: selector.height
            Rectangle {
                anchors.centerIn: parent
                width: Sizing.rpx(56)
                height: width
                radius: width / 2
                color: index <= selector.currentIndex ? Theme.colors.brandOrange : Theme.colors.stepInactive
            }
            Text {
                anchors.centerIn: parent
                text: modelData
                font.pixelSize: Sizing.rpx(28)
                color: Theme.colors.white
            }
            TapHandler { onTapped: selector.stepTapped(index) }
        }
    }
}
