import QtQuick
import Movra.Core.Theme

// Draws the current toast of an AppToastHost over the page below. The layer
// has no pointer handlers, so every press and wheel event reaches the page.
// The text is the theme's body style; the overlay binds the colours to the
// theme's toast tokens.
Item {
    id: layer

    // An AppToastHost.
    property QtObject host: null
    property color toastColor: "#B3000000"
    property color errorToastColor: "#FFD94838"
    property color textColor: "#FFFFFF"
    // Distance of top and bottom toasts from the edge.
    property real edgeMargin: 48

    readonly property bool showing: host !== null && host.visible
    // AppToastHost.Gravity: 0 top, 1 centre, 2 bottom.
    readonly property int gravity: host !== null ? host.gravity : 1

    visible: showing

    Rectangle {
        id: box
        objectName: "toastBox"

        readonly property real horizontalPadding: 16
        readonly property real verticalPadding: 10
        readonly property real maxWidth: Math.min(420, layer.width - 2 * horizontalPadding)

        anchors.horizontalCenter: parent.horizontalCenter
        y: layer.gravity === 0 ? layer.edgeMargin
           : layer.gravity === 2 ? layer.height - height - layer.edgeMargin
           : (layer.height - height) / 2
        width: Math.min(label.implicitWidth + 2 * horizontalPadding, maxWidth)
        height: label.height + 2 * verticalPadding
        radius: 8
        color: layer.host !== null && layer.host.isError ? layer.errorToastColor : layer.toastColor

        Text {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, box.maxWidth - 2 * box.horizontalPadding)
            text: layer.host !== null ? layer.host.message : ""
            textFormat: Text.PlainText
            color: layer.textColor
            font: Theme.textStyles.body.font
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
