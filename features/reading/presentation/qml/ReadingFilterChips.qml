import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The stage chips of a module other than 0: a scrolling row of pills with a
// dot before the label; the chip at the selected index (clamped) is
// highlighted. A tap reports the chip's index.
ListView {
    id: chips
    objectName: "readingFilterChips"

    property var stages: []
    property int selectedIndex: 0
    property var selectAction: null

    readonly property int shownIndex: Math.max(0, Math.min(selectedIndex, stages.length - 1))

    orientation: ListView.Horizontal
    height: visible ? Sizing.dw(36, 32, 36) : 0
    spacing: Sizing.dw(10, 8, 10)
    clip: true
    model: stages
    boundsBehavior: Flickable.StopAtBounds

    delegate: Rectangle {
        id: chip
        objectName: "readingFilterChip"
        required property var modelData
        required property int index
        readonly property bool selected: index === chips.shownIndex
        height: chips.height
        width: label.implicitWidth + dot.width + 36
        radius: height / 2
        color: selected ? "#FFFFE9D6" : "#FFF4F4F4"
        border.color: selected ? Theme.colors.brandOrange : "transparent"
        border.width: selected ? 1 : 0

        Rectangle {
            id: dot
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: chip.selected ? Theme.colors.brandOrange : "#FFCCCCCC"
            border.color: chip.selected ? "#66FF9A3D" : "transparent"
            border.width: chip.selected ? 2 : 0
        }
        Text {
            id: label
            objectName: "readingFilterChipLabel"
            anchors.left: dot.right
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: chip.modelData.name || ""
            color: chip.selected ? Theme.colors.brandOrangeDeep : Theme.colors.textPrimary
            font.pixelSize: Sizing.dw(14, 13, 14)
        }
        TapHandler {
            onTapped: if (typeof chips.selectAction === "function") chips.selectAction(chip.index)
        }
    }
}
