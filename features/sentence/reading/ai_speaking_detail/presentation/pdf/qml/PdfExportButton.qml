import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The export bar with "生成PDF"; without an action the button ignores taps
// and looks the same.
Rectangle {
    id: bar
    objectName: "pdfExportBar"

    property var tapAction: null

    implicitHeight: button.height + Sizing.rpx(40)
    color: Theme.colors.surface

    CapsuleButton {
        id: button
        objectName: "pdfExportButton"
        anchors.centerIn: parent
        width: Math.min(parent.width - Sizing.rpx(60), Sizing.rpx(600))
        text: "生成PDF"
        variant: "gradient"
        fontSize: Sizing.landscapeRpx(30)
        fontWeight: Font.Medium
        verticalInset: Sizing.rpx(20)
        onTap: if (bar.tapAction) bar.tapAction()
    }
}
