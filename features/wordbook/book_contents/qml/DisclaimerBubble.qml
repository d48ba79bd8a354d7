import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// A small outlined pill with the tips picture and the label; a tap anywhere
// on it runs tapAction.
Rectangle {
    id: bubble

    property string label
    property var tapAction: null

    implicitWidth: row.width + 2 * Sizing.dw(10, 8)
    implicitHeight: Sizing.dw(28, 24)
    width: visible ? implicitWidth : 0
    height: implicitHeight
    radius: height / 2
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.brandOrange

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.dw(4, 3)
        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/image/tips.png"
            imageWidth: Sizing.dw(14, 12)
            imageHeight: Sizing.dw(14, 12)
            fit: "contain"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: bubble.label
            textFormat: Text.PlainText
            color: Theme.colors.brandOrange
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(13, 12)
        }
    }
    TapHandler { onTapped: if (typeof bubble.tapAction === "function") bubble.tapAction() }
}
