import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Plan.StudyPlan

// The word order: a dashed separator, "设置背词顺序" and the tiles of book
// order, exam frequency and the alphabet, the current one highlighted.
Column {
    id: box
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }
    objectName: "planSettingSortBox"

    property int initialOrder: 1
    property int order: initialOrder

    signal orderChosen(int order)

    spacing: box.u(20)

    PlanDashedLine {
        objectName: "planSettingDashes"
        width: parent.width
        height: 1
        dash: box.u(8)
        color: Theme.colors.divider
    }
    Text {
        text: "设置背词顺序"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: box.u(28)
        font.weight: Font.Medium
        color: Theme.colors.textTitle
    }
    Row {
        id: tiles
        width: parent.width
        spacing: box.u(20)

        Repeater {
            model: [{ value: 1, label: "书本顺序", icon: "book" },
                    { value: 2, label: "考频顺序", icon: "hot" },
                    { value: 3, label: "字母正序", icon: "letter" }]
            delegate: Rectangle {
                id: tile
                required property var modelData
                readonly property bool selected: box.order === modelData.value
                objectName: "planSettingOrder" + modelData.value
                width: (tiles.width - 2 * tiles.spacing) / 3
                height: box.u(150)
                radius: box.u(16)
                color: selected ? Theme.colors.orangeTintBackground : Theme.colors.sheetBackground
                border.width: selected ? 1 : 0
                border.color: Theme.colors.brandOrange

                Column {
                    anchors.centerIn: parent
                    spacing: box.u(10)
                    AppImage {
                        objectName: "planSettingOrderIcon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        readonly property string assetPath: "assets/image/word-book/index/plan-" + tile.modelData.icon
                                                            + (tile.selected ? "-select" : "") + ".png"
                        asset: assetPath
                        imageWidth: box.u(48)
                        imageHeight: box.u(48)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.modelData.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: box.u(24)
                        color: tile.selected ? Theme.colors.brandOrange : Theme.colors.textPrimary
                    }
                }

                TapHandler {
                    onTapped: {
                        box.order = tile.modelData.value
                        box.orderChosen(tile.modelData.value)
                    }
                }
            }
        }
    }
}
