import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One exercise entry of the landscape grid: the icon filling a box 90 x 66
// units (54 x 40 on phones, 80 x 59.26 on tablet landscape), 4 units
// below it the label on one line with an ellipsis. A tap calls
// `tapAction(item.itemId)`.
//
// Properties:
//   item: var        { itemId, label, icon }
//   tapAction: var   function(id), or null
Item {
    id: tile
    objectName: item ? "gridTile" + item.itemId : "gridTile"

    property var item: null
    property var tapAction: null

    readonly property real boxWidth: Sizing.dw(90, 54, 80)
    readonly property real boxHeight: Sizing.dw(66, 40, 59.26)

    implicitWidth: boxWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: tile.width
        spacing: Sizing.dw(4, 4, 4)

        AppImage {
            objectName: "exerciseIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(tile.boxWidth, tile.width)
            height: tile.boxHeight * width / tile.boxWidth
            imageWidth: width
            imageHeight: height
            fit: "fill"
            asset: tile.item ? tile.item.icon : ""
        }
        Text {
            objectName: "exerciseLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.item ? tile.item.label : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.weight: Font.Medium
            font.pixelSize: Sizing.dw(16, 12, 15)
            color: Theme.colors.textPrimary
        }
    }

    TapHandler {
        enabled: tile.item !== null && typeof tile.tapAction === "function"
        onTapped: tile.tapAction(tile.item.itemId)
    }
}
