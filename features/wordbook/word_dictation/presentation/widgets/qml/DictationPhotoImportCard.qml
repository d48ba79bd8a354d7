import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The import's photo card: the camera picture, "拍照导入单词" over its line
// and the corner picture at the lower right; a tap anywhere is `tapped`.
Rectangle {
    id: card
    objectName: "dictationPhotoImportCard"

    signal tapped()

    implicitHeight: Sizing.dw(180, 96, 110)
    radius: Sizing.dw(24, 12, 14)
    color: Theme.colors.white
    clip: true

    AppImage {
        id: camera
        x: Sizing.dw(36, 18, 22)
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/image/word-book/index/select-unit-4.png"
        imageWidth: Sizing.dw(110, 58, 66)
        imageHeight: Sizing.dw(110, 58, 66)
    }
    Column {
        anchors.left: camera.right
        anchors.leftMargin: Sizing.dw(28, 14, 16)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.dw(60, 30, 36)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(10, 4, 6)
        Text {
            width: parent.width
            text: "拍照导入单词"
            elide: Text.ElideRight
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(32, 17, 19)
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            text: "拍摄单词教材，自动整理导入"
            elide: Text.ElideRight
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(24, 13, 14)
        }
    }
    AppImage {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        asset: "assets/image/word-book/index/radius.png"
        imageWidth: Sizing.dw(60, 32, 36)
        imageHeight: Sizing.dw(60, 32, 36)
    }
    TapHandler {
        onTapped: card.tapped()
    }
}
