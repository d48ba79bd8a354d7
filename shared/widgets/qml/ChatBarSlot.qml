import QtQuick
import Movra.Core.Sizing
import Movra.VantoImage

// A side slot of the AI chat bar: a picture at its left, the whole slot tappable.
Item {
    id: slot

    property string asset
    property real side: 30

    signal tap()

    height: parent ? parent.height : side

    AppImage {
        anchors.verticalCenter: parent.verticalCenter
        x: Math.max(0, parent.width - slot.side - Sizing.landscapeRpx(10)) / 2
        asset: slot.asset
        imageWidth: slot.side
        imageHeight: slot.side
        fit: "cover"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: slot.tap()
    }
}
