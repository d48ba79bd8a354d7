import QtQuick
import Movra.VantoImage

// One asset picture ("assets/...") at size x size, contain-fitted, inside
// `insets`; the whole area takes taps (signal tap).
Item {
    id: button

    property string asset
    property real size: 24
    property real insets: 0

    signal tap()

    implicitWidth: size + 2 * insets
    implicitHeight: size + 2 * insets

    AppImage {
        objectName: "assetPicture"
        x: button.insets
        y: button.insets
        width: button.size
        height: button.size
        imageWidth: button.size
        imageHeight: button.size
        fit: "contain"
        asset: button.asset
    }

    TapHandler {
        onTapped: button.tap()
    }
}
