import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One exercise entry of the portrait section: the icon in a box 90 x 66
// units (54 x 40 on phones, 80 x 59.26 on tablet landscape), then the
// label on one line. On phones the picture is contain-fitted with corners
// of 16 units; on tablets it fills the box. A tap anywhere calls
// `tapAction(item.itemId)`.
//
// Properties:
//   item: var         { itemId, label, icon }
//   tileWidth: real   NaN: the natural width
//   tapAction: var    function(id), or null
Item {
    id: tile
    objectName: item ? "exerciseTile" + item.itemId : "exerciseTile"

    property var item: null
    property real tileWidth: NaN
    property var tapAction: null

    readonly property bool phone: Sizing.isPhonePortrait
    readonly property real boxWidth: Sizing.dw(90, 54, 80)
    readonly property real boxHeight: Sizing.dw(66, 40, 59.26)

    implicitWidth: isNaN(tileWidth) ? Math.max(boxWidth, label.implicitWidth) : tileWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: tile.width
        spacing: Sizing.dw(8, 6, 8)

        AppImage {
            objectName: "exerciseIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(tile.boxWidth, tile.width)
            height: tile.boxHeight * width / tile.boxWidth
            imageWidth: width
            imageHeight: height
            fit: tile.phone ? "contain" : "fill"
            borderRadius: tile.phone ? Sizing.dw(16, 16) : 0
            asset: tile.item ? tile.item.icon : ""
        }
        Text {
            id: label
            objectName: "exerciseLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.item ? tile.item.label : ""
            textFormat: Text.PlainText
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
