import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// A task's name (one line, cut), the coin picture when the task names one
// (30 units for a daily task, 26 otherwise), "+" and the coins, and the
// description below, not cut. `task` is a TaskBean map.
Column {
    id: info

    property var task: ({})

    readonly property string coinUrl: task && task.coinUrl != null ? task.coinUrl : ""
    readonly property bool daily: task && task.taskType === 2

    spacing: Sizing.calcWidth(8)

    Row {
        width: parent.width
        spacing: Sizing.calcWidth(8)

        Text {
            id: nameText
            objectName: "taskName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - coinPart.width - parent.spacing)
            text: info.task && info.task.taskName != null ? info.task.taskName : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(30, { phoneVue: 28 })
            font.weight: Font.DemiBold
        }
        Row {
            id: coinPart
            anchors.verticalCenter: parent.verticalCenter
            spacing: Sizing.calcWidth(4)
            AppImage {
                objectName: "taskCoinPicture"
                visible: info.coinUrl.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.calcWidth(info.daily ? 30 : 26)
                height: width
                url: info.coinUrl
                fit: "cover"
                imageWidth: width
                imageHeight: height
            }
            Text {
                objectName: "taskCoin"
                anchors.verticalCenter: parent.verticalCenter
                text: "+" + (info.task && info.task.coin != null ? info.task.coin : 0)
                textFormat: Text.PlainText
                color: Theme.colors.brandOrange
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(28, { phoneVue: 26 })
                font.weight: Font.DemiBold
            }
        }
    }
    Text {
        objectName: "taskDesc"
        width: parent.width
        text: info.task && info.task.taskDesc != null ? info.task.taskDesc : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.calcWidth(24, { phoneVue: 24 })
    }
}
