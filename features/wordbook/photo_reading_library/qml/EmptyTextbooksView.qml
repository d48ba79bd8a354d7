import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// No photographed textbook yet: the picture of the static resource host
// (an outlined book when it is not set or fails) above "暂无自定义教材".
Item {
    id: empty
    objectName: "emptyTextbooksView"

    property string pictureUrl: ""
    readonly property real pictureSize: Sizing.dw(180, 140, 160)

    implicitHeight: column.implicitHeight + Sizing.dw(40, 30, 30)

    Component {
        id: bookIcon
        Item {
            objectName: "emptyTextbooksIcon"
            width: empty.pictureSize
            height: empty.pictureSize
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.5
                height: parent.height * 0.62
                radius: width * 0.08
                color: "transparent"
                border.width: Math.max(2, width * 0.05)
                border.color: Theme.colors.textHint
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: parent.height * 0.12
                    width: 2
                    height: parent.height * 0.76
                    color: Theme.colors.textHint
                }
            }
        }
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Sizing.dw(20, 15, 15)
        spacing: Sizing.dw(10, 8, 10)
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: empty.pictureUrl === "" ? bookIcon : picture
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无自定义教材"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(14, 12, 14)
            color: Theme.colors.textSecondary
        }
    }

    Component {
        id: picture
        AppImage {
            url: empty.pictureUrl
            imageWidth: empty.pictureSize
            fit: "contain"
            errorWidget: bookIcon
        }
    }
}
