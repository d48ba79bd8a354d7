import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One word action: its picture above its label, 10 rpx apart, centred; the
// whole area takes taps.
Item {
    id: action

    property string picture
    property string label

    signal tapped()

    readonly property real pictureSize: Theme.metrics.v(Sizing.landscapeRpx(36), Sizing.landscapeRpx(45))

    implicitWidth: Math.max(pictureSize, caption.implicitWidth)
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        spacing: Sizing.rpx(10)
        AppImage {
            objectName: "actionPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: action.pictureSize
            height: action.pictureSize
            imageWidth: width
            imageHeight: height
            fit: "contain"
            asset: action.picture
        }
        Text {
            id: caption
            objectName: "actionLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.label
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.metrics.v(Sizing.rpx(28), Sizing.rpx(36))
        }
    }
    TapHandler {
        onTapped: action.tapped()
    }
}
