import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One tile of a row's expanded area: its picture on a tinted tile, the
// first one rounded on the left, a divider after it when another follows.
Item {
    id: tile

    property string picture: ""
    property var tapAction: null
    property bool first: false
    property bool selected: false
    property bool divider: false
    property real margin: 0

    implicitWidth: Sizing.rpx(120) + margin
    implicitHeight: Sizing.rpx(60)

    Item {
        id: face
        width: Sizing.rpx(120)
        height: parent.height
        clip: true

        Rectangle {
            anchors.fill: parent
            // Wider than the tile, so only the left corners show rounded.
            anchors.rightMargin: tile.first ? -radius : 0
            radius: tile.first ? Sizing.rpx(30) : 0
            color: tile.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.07)
                                 : Theme.colors.optionBackground
        }
        Rectangle {
            anchors.fill: parent
            visible: press.pressed
            color: Theme.colors.mask
            opacity: 0.15
        }
        AppImage {
            anchors.centerIn: parent
            width: Sizing.rpx(40)
            height: Sizing.rpx(40)
            imageWidth: Sizing.rpx(40)
            imageHeight: Sizing.rpx(40)
            asset: tile.picture
            fit: "contain"
        }
        Rectangle {
            visible: tile.divider
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(2)
            height: Sizing.rpx(28)
            color: Qt.rgba(Theme.colors.textPrimary.r, Theme.colors.textPrimary.g, Theme.colors.textPrimary.b, 0.05)
        }
        MouseArea {
            id: press
            anchors.fill: parent
            enabled: typeof tile.tapAction === "function"
            onClicked: tile.tapAction()
        }
    }
}
