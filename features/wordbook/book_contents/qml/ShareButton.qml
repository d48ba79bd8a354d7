import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The orange gradient pill "分享" with its picture; a tap runs tapAction.
Rectangle {
    id: share
    objectName: "shareButton"

    property var tapAction: null

    width: row.width + 2 * Sizing.dw(12, 10)
    height: Sizing.dw(28, 24)
    radius: height / 2
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#FFB25B" }
        GradientStop { position: 1; color: Theme.colors.brandOrange }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.dw(4, 3)
        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/image/word-book/learn-sentences/share_icon.png"
            imageWidth: Sizing.dw(14, 12)
            imageHeight: Sizing.dw(14, 12)
            fit: "contain"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "分享"
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(13, 12)
        }
    }
    TapHandler { onTapped: if (typeof share.tapAction === "function") share.tapAction() }
}
