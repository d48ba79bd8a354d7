import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The review-logic capsule: the icon and "复习逻辑". The whole capsule,
// edges included, takes the tap.
Rectangle {
    id: button
    objectName: "reviewLogicButton"

    signal tapped()

    implicitWidth: row.implicitWidth + 2 * Sizing.dw(20, 12, 14)
    implicitHeight: Sizing.dw(56, 30, 34)
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Theme.colors.white
    border.width: 1
    border.color: Theme.colors.borderLight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.dw(8, 4, 5)

        AppImage {
            objectName: "reviewLogicIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.dw(30, 16, 18)
            height: width
            asset: "assets/image/word-book/aibhs-icon.png"
            imageWidth: width
            imageHeight: height
            fit: "contain"
            placeholderColor: "transparent"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "复习逻辑"
            textFormat: Text.PlainText
            color: Theme.colors.orangeVivid
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(24, 13, 14)
        }
    }

    MouseArea {
        objectName: "reviewLogicTapArea"
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
