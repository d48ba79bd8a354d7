import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// The pill that cycles the keyboard mode; nothing at all without a label.
Item {
    id: action

    property string label
    signal tapped()

    visible: label !== ""
    implicitWidth: visible ? caption.implicitWidth + 2 * Sizing.rpx(24) : 0
    implicitHeight: visible ? Sizing.rpx(72) : 0

    Rectangle {
        anchors.fill: parent
        radius: Sizing.rpx(20)
        color: Theme.colors.orangeTintBackground
    }
    Text {
        id: caption
        anchors.centerIn: parent
        text: action.label
        color: Theme.colors.brandOrange
        font.pixelSize: Math.max(1, Sizing.rpx(30))
    }
    TapHandler {
        enabled: action.visible
        onTapped: action.tapped()
    }
}
