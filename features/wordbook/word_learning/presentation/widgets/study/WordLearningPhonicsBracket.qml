import QtQuick
import Movra.Core.Sizing

// A U-shaped link bracket filling its box: a stroke down each side and one
// along the bottom between them, inset at each end. Takes no touch.
// Properties: lineColor, stroke, inset.
Item {
    id: bracket

    property color lineColor: "black"
    property real stroke: Sizing.rpx(2)
    property real inset: Sizing.rpx(1)

    enabled: false

    Rectangle { width: bracket.stroke; height: parent.height; color: bracket.lineColor }
    Rectangle { x: parent.width - width; width: bracket.stroke; height: parent.height; color: bracket.lineColor }
    Rectangle {
        x: bracket.inset; y: parent.height - height
        width: parent.width - 2 * bracket.inset; height: bracket.stroke
        color: bracket.lineColor
    }
}
