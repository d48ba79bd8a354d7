import QtQuick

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

    Image {
        objectName: "assetPicture"
        x: button.insets
        y: button.insets
        width: button.size
        height: button.size
        sourceSize: Qt.size(Math.ceil(button.size * 2), Math.ceil(button.size * 2))
        fillMode: Image.PreserveAspectFit
        source: button.asset === "" ? "" : "qrc:/" + button.asset
    }

    TapHandler {
        onTapped: button.tap()
    }
}
