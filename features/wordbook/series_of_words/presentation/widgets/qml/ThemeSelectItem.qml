import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One theme tile: a rounded box 90 % of its tile's width with the label in
// one line; selected it has the accent border and label and the check
// corner, else a thin divider-coloured border.
Item {
    id: item

    property string label
    property bool selected: false
    property var tapAction: null

    Rectangle {
        objectName: "themeSelectBox"
        anchors.centerIn: parent
        width: parent.width * 0.9
        height: parent.height
        radius: Sizing.rpx(16)
        color: Theme.colors.surface
        border.width: item.selected ? 1.5 : 0.5
        border.color: item.selected ? Theme.primary : Theme.dividerColor
        clip: true

        Text {
            objectName: "themeSelectLabel"
            anchors.centerIn: parent
            width: parent.width - Sizing.rpx(20)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: item.label
            textFormat: Text.PlainText
            color: item.selected ? Theme.primary : Theme.colors.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(28)
        }
        AppImage {
            objectName: "themeSelectCheck"
            visible: item.selected
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            asset: "assets/image/common/check-mark-2.png"
            imageWidth: Sizing.rpx(56)
            imageHeight: Sizing.rpx(56)
            fit: "contain"
        }
    }
    TapHandler {
        onTapped: if (typeof item.tapAction === "function") item.tapAction()
    }
}
