import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One spelling mode's capsule: the label in white on the theme's orange
// gradient, the whole capsule taking the tap (signal tap). A gradient
// rectangle, drawn by the scene graph: lighter to make with the page than
// the kit's painted capsule.
// Properties: text, fontSize.
Rectangle {
    id: button

    property string text
    property real fontSize: Sizing.dw(30, 16, 17)

    readonly property var paint: Theme.gradients.orangeGradientA

    signal tap()

    radius: height / 2
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: button.paint.resolvedStops[0]; color: button.paint.colors[0] }
        GradientStop { position: button.paint.resolvedStops[1]; color: button.paint.colors[1] }
    }

    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(0, button.width - 2 * Sizing.rpx(30)))
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: button.text
        textFormat: Text.PlainText
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: button.fontSize
        font.weight: Font.Medium
    }

    TapHandler {
        onTapped: button.tap()
    }
}
