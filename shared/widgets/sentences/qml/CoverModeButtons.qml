import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The cover-mode switch "无遮盖", "遮中文", "遮英文" (modes 0 to 2). Widths:
// CoverModeMetrics.widthFor(x) and phoneItemWidth().
Row {
    id: buttons
    objectName: "coverModeButtons"

    property int selectedIndex: 0
    property real itemWidth: CoverModeMetrics.phoneItemWidth()
    property real fontSize: Sizing.isPad ? Sizing.rpx(32) : Sizing.rpx(28)

    signal changed(int index)

    readonly property real itemHeight: itemWidth * 198 / 390

    Repeater {
        model: ["无遮盖", "遮中文", "遮英文"]
        Item {
            id: segment
            objectName: "coverSegment" + index
            readonly property bool selected: index === buttons.selectedIndex
            readonly property real round: index === 1 ? 0 : buttons.itemHeight / 2
            width: buttons.itemWidth
            height: buttons.itemHeight

            DecoratedBox {
                anchors.fill: parent
                gradient: segment.selected ? Theme.gradients.orangeGradientA : null
                borderColor: segment.selected || index === 1 ? "transparent" : Theme.colors.brandOrangeDeep
                borderWidth: segment.selected ? 0 : 1
                topLeftRadius: index === 0 ? segment.round : 0
                bottomLeftRadius: index === 0 ? segment.round : 0
                topRightRadius: index === 2 ? segment.round : 0
                bottomRightRadius: index === 2 ? segment.round : 0
            }
            // The middle segment's border is on its top and bottom only.
            Rectangle {
                visible: index === 1 && !segment.selected
                width: parent.width; height: 1; color: Theme.colors.brandOrangeDeep
            }
            Rectangle {
                visible: index === 1 && !segment.selected
                y: parent.height - 1
                width: parent.width; height: 1; color: Theme.colors.brandOrangeDeep
            }
            Text {
                anchors.centerIn: parent
                text: modelData
                textFormat: Text.PlainText
                color: segment.selected ? Theme.colors.white : Theme.colors.brandOrangeDeep
                font.family: Theme.fontFamily
                font.pixelSize: buttons.fontSize
                font.weight: segment.selected ? Font.Medium : Font.Normal
            }
            TapHandler { onTapped: buttons.changed(index) }
        }
    }
}
