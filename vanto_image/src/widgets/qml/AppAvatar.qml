import QtQuick
import Movra.VantoImage

// A round avatar: the asset, else the address (with the default asset as
// its fallback), else the default asset, filling a circle of `size`; an
// optional decorative frame drawn over it, reaching `frameOffset` past the
// avatar to the left and below (centred by default) and taking no touches.
Item {
    id: root

    property real size: 0
    property string url: ""
    property string asset: ""
    property string defaultAsset: ""
    property string frameUrl: ""
    property real frameSize: NaN
    property real frameOffset: NaN
    property string frameFit: "scaleDown"
    property color backgroundColor: "transparent"
    // Called on a tap; without it the avatar takes no taps.
    property var tapAction: null

    readonly property bool hasFrame: frameUrl !== "" && !isNaN(frameSize)
    readonly property real offset: isNaN(frameOffset) ? (frameSize - size) / 2 : frameOffset

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.backgroundColor
    }

    AppImage {
        objectName: "avatarPicture"
        anchors.fill: parent
        imageWidth: root.size
        imageHeight: root.size
        fit: "cover"
        circle: true
        asset: root.asset !== "" ? root.asset : (root.url !== "" ? "" : root.defaultAsset)
        url: root.asset !== "" ? "" : root.url
        fallbackAsset: root.defaultAsset
    }

    Loader {
        objectName: "avatarFrameHolder"
        active: root.hasFrame
        x: -root.offset
        y: root.size + root.offset - root.frameSize
        width: root.frameSize
        height: root.frameSize
        enabled: false
        sourceComponent: AppImage {
            objectName: "avatarFrame"
            url: root.frameUrl
            imageWidth: root.frameSize
            imageHeight: root.frameSize
            fit: root.frameFit
            errorWidget: Component { Item {} }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: typeof root.tapAction === "function"
        onClicked: root.tapAction()
    }
}
