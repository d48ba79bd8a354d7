import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The level line in bold, painted top to bottom in gold or grey, over a
// soft dark shadow (2 down, blur 4).
Item {
    id: line
    objectName: "pkResultLevelText"

    property string text
    property bool gold: false
    readonly property var gradient: gold ? Theme.gradients.resultGoldGradient : Theme.gradients.resultGreyGradient

    implicitWidth: painted.implicitWidth
    implicitHeight: painted.implicitHeight
    width: Math.max(Sizing.landscapeRpx(420), metrics.advanceWidth + 8)
    height: Math.ceil(metrics.height) + 4

    TextMetrics {
        id: metrics
        font: painted.font
        text: line.text
    }
    // The soft shadow: faint copies spread around 2 below the text.
    Repeater {
        model: [Qt.point(0, 2), Qt.point(-1, 2), Qt.point(1, 2), Qt.point(0, 1), Qt.point(0, 3), Qt.point(-2, 3),
                Qt.point(2, 3), Qt.point(0, 4)]
        Text {
            x: modelData.x
            y: modelData.y
            width: line.width
            horizontalAlignment: Text.AlignHCenter
            text: line.text
            textFormat: Text.PlainText
            font: painted.font
            color: Qt.rgba(0, 0, 0, 0.09)
        }
    }
    GradientText {
        id: painted
        objectName: "pkResultLevelTextPainted"
        width: parent.width
        height: parent.height
        text: line.text
        gradient: line.gradient
        horizontalAlignment: Text.AlignHCenter
        font: Qt.font({ family: Theme.fontFamily, pixelSize: Math.round(Math.max(18, Sizing.landscapeRpx(44))),
                        weight: Font.Bold })
    }
}
