import QtQuick
import Movra.VantoImage

// The preview's view: fills the window over the dimmed page, the picture
// fitted inside; pinch and wheel zoom (1x to 4x), drag pans the zoomed
// picture, and a tap anywhere closes the preview.
Item {
    id: root

    property string url: ""
    readonly property real minimumZoom: 1
    readonly property real maximumZoom: 4
    readonly property alias zoom: picture.scale

    objectName: "imagePreviewDialog"
    anchors.fill: parent

    AppImage {
        id: picture
        objectName: "imagePreviewPicture"
        width: root.width
        height: root.height
        url: root.url
        fit: "contain"
        layoutMaxWidth: root.width
        layoutMaxHeight: root.height
        transformOrigin: Item.Center
        onScaleChanged: if (scale <= root.minimumZoom) { x = 0; y = 0 }
    }

    PinchHandler {
        target: picture
        minimumScale: root.minimumZoom
        maximumScale: root.maximumZoom
        minimumRotation: 0
        maximumRotation: 0
    }

    WheelHandler {
        target: picture
        property: "scale"
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        rotationScale: 1 / 1200
        targetScaleMultiplier: 1.2
        onWheel: picture.scale = Math.max(root.minimumZoom, Math.min(root.maximumZoom, picture.scale))
    }

    DragHandler {
        target: picture
        enabled: picture.scale > root.minimumZoom
    }

    TapHandler {
        objectName: "imagePreviewTap"
        onTapped: dialog.dismiss()
    }
}
