import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The bottom bar with the centred "拍照找书", above the bottom safe inset.
Rectangle {
    id: bar
    objectName: "selectTextbookExportBar"

    property string buttonName: "photoSearchButton"
    signal tapped()

    implicitHeight: button.height + Sizing.landscapeRpx(40) + WindowInsets.bottomSafeHeight
    color: Theme.colors.surface

    CapsuleButton {
        id: button
        objectName: bar.buttonName
        anchors.horizontalCenter: parent.horizontalCenter
        y: Sizing.landscapeRpx(20)
        width: Math.min(parent.width - Sizing.landscapeRpx(80), Sizing.landscapeRpx(560))
        height: Sizing.landscapeRpx(84)
        variant: "gradient"
        text: "拍照找书"
        fontSize: Sizing.landscapeRpx(30)
        onTap: bar.tapped()
    }
}
