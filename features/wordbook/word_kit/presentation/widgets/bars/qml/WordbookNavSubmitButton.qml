import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The navigation bar's submit button, 150 x 60 rpx. With an `action` it
// is accent orange and calls it; without one it takes no taps and is filled
// with `disabledColor` (unset: the same orange).
// Properties: label, action, disabledColor.
Rectangle {
    id: button
    objectName: "wordbookNavSubmitButton"

    property string label
    property var action: null
    property var disabledColor: undefined

    readonly property bool hasAction: typeof action === "function"

    implicitWidth: Sizing.rpx(150)
    implicitHeight: Sizing.rpx(60)
    radius: Sizing.rpx(8)
    color: hasAction || disabledColor === undefined || disabledColor === null ? Theme.colors.brandOrange : disabledColor

    Text {
        objectName: "submitLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        elide: Text.ElideRight
        text: button.label
        textFormat: Text.PlainText
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(28)
    }
    TapHandler {
        enabled: button.hasAction
        onTapped: button.action()
    }
}
