import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The pill that cycles the keyboard mode; nothing at all without a label.
Item {
    id: action

    property string label
    signal tapped()

    visible: label !== ""
    implicitWidth: visible ? caption.implicitWidth + 2 * KeyboardMetrics.rpx(24) : 0
    implicitHeight: visible ? KeyboardMetrics.rpx(72) : 0

    Rectangle {
        anchors.fill: parent
        radius: KeyboardMetrics.rpx(20)
        color: Theme.colors.orangeTintBackground
    }
    Text {
        id: caption
        anchors.centerIn: parent
        text: action.label
        color: Theme.colors.brandOrange
        font.pixelSize: Math.max(1, KeyboardMetrics.rpx(30))
    }
    TapHandler {
        enabled: action.visible
        onTapped: action.tapped()
    }
}
