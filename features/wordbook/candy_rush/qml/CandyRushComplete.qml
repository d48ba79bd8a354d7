import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The end of the game: the picture, then the button "确定" (60 % of the
// content width). Signal confirmed().
Item {
    id: complete
    objectName: "candyRushComplete"

    signal confirmed()

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (parent.height - height) * 0.35)
        spacing: Sizing.dw(48, 32, 28)

        AppImage {
            objectName: "candyRushCompletePicture"
            anchors.horizontalCenter: parent.horizontalCenter
            asset: "assets/image/word-book/candy-rush/option.png"
            imageWidth: Math.min(complete.width * 0.8, Sizing.dw(480, 300, 360))
            imageHeight: imageWidth * 0.75
            fit: "contain"
        }
        Rectangle {
            objectName: "candyRushConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: complete.width * 0.6
            height: Sizing.dw(72, 46, 52)
            radius: height / 2
            color: Theme.colors.brandOrange
            Text {
                anchors.centerIn: parent
                text: "确定"
                color: Theme.colors.white
                font.pixelSize: Sizing.dw(26, 17, 19)
                font.weight: Font.Medium
            }
            MouseArea {
                anchors.fill: parent
                onClicked: complete.confirmed()
            }
        }
    }
}
