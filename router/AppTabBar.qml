import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Router

// The bottom bar: four tabs and a one-slot gap in the middle for the centre
// button. A tap reports the index; the current index comes from the shell.
Item {
    id: bar

    property int currentIndex: 0
    signal tapped(int index)

    readonly property var layout: TabBarLayouts.of(Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0)
    readonly property bool horizontal: layout.horizontal
    readonly property real contentHeight: Sizing.dw(66, 45, 66)
    readonly property real iconSize: Sizing.dw(27.8, 20, 27.8)
    readonly property real gap: Sizing.dw(6.93, 6, 6.93)
    readonly property real protrusion: Sizing.dw(30, 20, 30)
    readonly property real centreSize: Math.round(Sizing.dw(96, 64, 96))
    readonly property real slotWidth: width / layout.slotCount

    readonly property var tabs: [
        { index: 0, label: "单词", icon: "wordbook" },
        { index: 1, label: "阅读", icon: "reading" },
        { index: -1 },
        { index: 2, label: "口语", icon: "spoken" },
        { index: 3, label: "我的", icon: "my" }
    ]

    height: contentHeight

    // Rounded top corners only.
    Rectangle {
        anchors.fill: parent
        radius: bar.protrusion
        color: Theme.colors.surface
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(0, parent.height - bar.protrusion)
        color: Theme.colors.surface
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: bar.tabs
            delegate: Item {
                id: slot
                required property var modelData
                readonly property bool isTab: modelData.index >= 0
                readonly property bool selected: modelData.index === bar.currentIndex
                objectName: isTab ? "tab" + modelData.index : "centreGap"
                width: bar.slotWidth
                height: bar.height

                Grid {
                    visible: slot.isTab
                    anchors.centerIn: parent
                    columns: bar.horizontal ? 2 : 1
                    horizontalItemAlignment: Grid.AlignHCenter
                    verticalItemAlignment: Grid.AlignVCenter
                    columnSpacing: bar.gap
                    rowSpacing: bar.gap

                    Image {
                        width: bar.iconSize
                        height: bar.iconSize
                        sourceSize: Qt.size(64, 64)
                        fillMode: Image.PreserveAspectFit
                        source: slot.isTab ? "icons/tab-" + slot.modelData.icon + (slot.selected ? "-selected" : "") + ".svg" : ""
                    }
                    Text {
                        objectName: "label"
                        text: slot.isTab ? slot.modelData.label : ""
                        textFormat: Text.PlainText
                        font: slot.selected && !bar.horizontal ? TabBarMetrics.selectedLabelFont
                                                               : TabBarMetrics.labelFont
                        lineHeight: 1.0
                        maximumLineCount: 1
                        color: slot.selected ? Theme.colors.brandOrange : Theme.colors.textHint
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: slot.isTab
                    onClicked: bar.tapped(slot.modelData.index)
                }
            }
        }
    }
}
