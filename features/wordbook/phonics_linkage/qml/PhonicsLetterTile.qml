import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One piece: a rounded box of two stacked cells, the letters above (bold,
// in the piece's colour) and "/sound/" below; the selected colours while
// highlighted. Properties: piece ({ letter, symbol, colorText }), index,
// highlighted, tileWidth, cellHeight, letterSize, symbolSize.
// Signal: tapped().
Rectangle {
    id: tile

    property var piece: ({})
    property int index: 0
    property bool highlighted: false
    property real tileWidth: 0
    property real cellHeight: 0
    property real letterSize: 20
    property real symbolSize: 14

    signal tapped()

    readonly property var plain: Theme.gradients.phonicsTileColors

    width: tileWidth
    height: 2 * cellHeight
    radius: Sizing.rpx(12)
    clip: true
    color: highlighted ? Theme.colors.orangeHighlight : plain.background
    border.width: Sizing.rpx(2)
    border.color: highlighted ? Theme.colors.brandOrange : plain.border

    EnText {
        objectName: "phonicsLinkageTileLetter"
        width: parent.width
        height: tile.cellHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: tile.piece && tile.piece.letter ? tile.piece.letter : ""
        color: Theme.letterSymbolColor(tile.piece ? tile.piece.colorText : "", tile.plain.text)
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, tile.letterSize), weight: Font.Bold })
    }
    Rectangle {
        x: tile.border.width
        y: tile.cellHeight
        width: parent.width - 2 * x
        height: tile.cellHeight - tile.border.width
        color: tile.highlighted ? Theme.colors.orangeWhisper : Theme.colors.cardFillGrey

        EnText {
            objectName: "phonicsLinkageTileSymbol"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tile.piece && tile.piece.symbol ? tile.piece.symbol : "//"
            color: Theme.textStyles.phoneticText.color
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, tile.symbolSize) })
        }
    }

    TapHandler { onTapped: tile.tapped() }
}
