import QtQuick
import Movra.Core.Sizing

// The three-state check mark: half-selected wins over selected. It takes
// taps (signal tap) only when `tappable`, so that a row around it can.
Image {
    id: icon

    property bool selected: false
    property bool halfSelected: false
    property real size: Sizing.rpx(40)
    property bool tappable: false

    signal tap()

    width: size
    height: size
    sourceSize: Qt.size(Math.ceil(size * 2), Math.ceil(size * 2))
    fillMode: Image.PreserveAspectFit
    source: "qrc:/assets/image/my/" + (halfSelected ? "half-select" : selected ? "select" : "un-select") + ".png"

    TapHandler {
        enabled: icon.tappable
        onTapped: icon.tap()
    }
}
