import QtQuick
import Movra.VantoImage
import Movra.Shared.Widgets

// The gear button of the my area and the study settings: the gear picture
// (cover fit) at size x size, or `image` in its place, inside `insets`.
// With `childFirst` taps reach the items inside first.
Item {
    id: button

    property real size: 24
    property real insets: 0
    property Item image: null
    property bool childFirst: false

    signal tap()

    implicitWidth: (image ? image.width : size) + 2 * insets
    implicitHeight: (image ? image.height : size) + 2 * insets

    AppImage {
        objectName: "settingsPicture"
        visible: button.image === null
        x: button.insets
        y: button.insets
        width: button.size
        height: button.size
        imageWidth: button.size
        imageHeight: button.size
        fit: "cover"
        asset: "assets/image/my/setting.png"
    }

    Item {
        id: imageSlot
        x: button.insets
        y: button.insets
    }
    onImageChanged: if (image) image.parent = imageSlot
    Component.onCompleted: if (image) image.parent = imageSlot

    TapHandler {
        grabPermissions: button.childFirst ? PointerHandler.CanTakeOverFromAnything | PointerHandler.ApprovesTakeOverByAnything
                                           : PointerHandler.CanTakeOverFromAnything
        onTapped: button.tap()
    }
}
