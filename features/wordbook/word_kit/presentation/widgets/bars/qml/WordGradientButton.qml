import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The orange "开始学习" button.
// Properties: action, fontSize, radius, buttonHeight, buttonWidth.
Rectangle {
    id: button
    objectName: "wordGradientButton"

    property var action: null
    property real fontSize: 16
    property real buttonHeight: 40
    property real buttonWidth: label.implicitWidth + 2 * Sizing.rpx(36)

    implicitWidth: buttonWidth
    implicitHeight: buttonHeight
    radius: 20
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#FF6F07" }
        GradientStop { position: 1; color: "#F06C06" }
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Sizing.rpx(36))
        elide: Text.ElideRight
        text: "开始学习"
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: button.fontSize
    }
    TapHandler {
        enabled: typeof button.action === "function"
        onTapped: button.action()
    }
}
