import QtQuick
import Movra.Core.Sizing
import Movra.VantoImage

// The wrong answer's mask over the whole battle, its bar included: the dim
// layer with "wrong.png" (`pictureWidth` rpx wide); every tap stops here.
MaskOverlay {
    id: mask
    objectName: "pkWrongMask"

    property real pictureWidth: 360

    image: Image {
        objectName: "pkWrongPicture"
        width: Sizing.rpx(mask.pictureWidth)
        height: width
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/image/game/wrong.png"
        sourceSize: Qt.size(380, 380)
    }

    MouseArea {
        objectName: "pkWrongMaskTaps"
        anchors.fill: parent
        enabled: mask.visible
        acceptedButtons: Qt.AllButtons
        preventStealing: true
    }
}
