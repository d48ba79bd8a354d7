import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// Stands in for the word tabs until their view is in the module.
Item {
    id: tabs
    objectName: "wordLearningWordTabs"

    property var labels: []
    property int currentIndex: 0
    property int currentStep: 0
    signal tabTapped(int index)

    implicitHeight: Sizing.rpx(80)

    ListView {
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: Sizing.rpx(30)
        model: tabs.labels
        currentIndex: tabs.currentIndex
        delegate: Text {
            objectName: "wordLearningTab" + index
            height: ListView.view.height
            verticalAlignment: Text.AlignVCenter
            text: modelData
            font.pixelSize: Sizing.rpx(index === tabs.currentIndex ? 36 : 30)
            font.bold: index === tabs.currentIndex
            color: index === tabs.currentIndex ? Theme.colors.textTitle : Theme.colors.textSecondary
            TapHandler { onTapped: tabs.tabTapped(index) }
        }
    }
}
