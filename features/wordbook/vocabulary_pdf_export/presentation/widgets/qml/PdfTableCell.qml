import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The text of a preview cell (bold in a header), placed straight in its
// row: `columnX` and `columnWidth` are its column's offset and width. It
// sits inside `inset` (rpx 15) of padding, left-aligned or centred, and
// vertically centred in the row; `maxContentWidth` (NaN: none) limits it.
// The table draws the cell's dashed edge; the row is at least
// `height + 2 * inset` high.
Text {
    id: cell

    property real columnX: 0
    property real columnWidth: 0
    property bool header: false
    property bool alignLeft: false
    property real maxContentWidth: NaN

    readonly property real inset: Sizing.rpx(15)
    readonly property real innerWidth: Math.max(0, columnWidth - 2 * inset)
    readonly property real limit: isNaN(maxContentWidth) ? innerWidth : Math.min(innerWidth, maxContentWidth)

    width: isNaN(maxContentWidth) ? innerWidth : Math.min(implicitWidth, limit)
    x: columnX + (isNaN(maxContentWidth) || alignLeft ? inset : (columnWidth - width) / 2)
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    horizontalAlignment: alignLeft ? Text.AlignLeft : Text.AlignHCenter
    color: Theme.colors.textPrimary
    font.family: Theme.fontFamily
    font.pixelSize: Sizing.rpx(27)
    font.weight: header ? Font.Bold : Font.Normal
}
