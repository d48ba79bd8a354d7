import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The edition chips: three a row in every layout, not scrollable by itself;
// nothing without editions. A tap reports the chip's index.
Item {
    id: grid
    objectName: "filterGrid"

    property var editions: []
    property int selectedIndex: 0
    // Chip i is named chipPrefix + i.
    property string chipPrefix: "filterChip"
    signal chipTapped(int index)

    readonly property int columns: 3
    readonly property real spacing: Sizing.landscapeRpx(20)
    readonly property real chipHeight: Sizing.landscapeRpx(68)
    readonly property int rows: Math.ceil(editions.length / columns)

    visible: editions.length > 0
    implicitHeight: editions.length > 0 ? rows * chipHeight + (rows - 1) * spacing : 0

    component FilterChip: Rectangle {
        id: chip
        property string label
        property bool selected: false
        signal tapped()

        radius: height / 2
        color: selected ? Theme.colors.orangeTintBackground : Theme.colors.surface
        border.width: 1
        border.color: selected ? Theme.colors.brandOrange : Theme.colors.borderLight

        Text {
            anchors.fill: parent
            anchors.leftMargin: Sizing.landscapeRpx(16)
            anchors.rightMargin: Sizing.landscapeRpx(16)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: chip.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: chip.selected ? Theme.colors.brandOrange : Theme.colors.textRegular
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(26)
            font.weight: chip.selected ? Font.DemiBold : Font.Normal
        }
        TapHandler { onTapped: chip.tapped() }
    }

    Repeater {
        model: grid.editions.length
        delegate: FilterChip {
            objectName: grid.chipPrefix + index
            readonly property real cellWidth: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
            x: (index % grid.columns) * (cellWidth + grid.spacing)
            y: Math.floor(index / grid.columns) * (grid.chipHeight + grid.spacing)
            width: cellWidth
            height: grid.chipHeight
            label: grid.editions[index] || ""
            selected: index === grid.selectedIndex
            onTapped: grid.chipTapped(index)
        }
    }
}
