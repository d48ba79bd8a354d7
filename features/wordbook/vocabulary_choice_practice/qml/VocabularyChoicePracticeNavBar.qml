import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The practice's bar: the back arrow, and in the centre the title and the
// position "position/total" in one row.
//   title: string, position: int (1-based), total: int
CommonNavBar {
    id: bar
    objectName: "choicePracticeNavBar"

    property int position: 1
    property int total: 0

    barHeight: 44
    centerView: Row {
        objectName: "choicePracticeNavCentre"
        spacing: Sizing.rpx(16)
        EnText {
            objectName: "choicePracticeTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.title
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            color: Theme.textStyles.navTitle.color
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: 16, weight: 600 })
        }
        EnText {
            objectName: "choicePracticePosition"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.position + "/" + bar.total
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            color: Theme.textStyles.navTitle.color
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: 14 })
        }
    }
}
