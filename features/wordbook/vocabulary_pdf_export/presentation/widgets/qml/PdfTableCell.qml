import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.VocabularyPdfExport

// A cell of a PdfTableRowView: a text (bold in a header) or a child view
// (its default content), inside rpx 15 of padding, left-aligned and
// vertically centred or centred; `maxContentWidth` (NaN: none) limits the
// content. Every cell but the row's last has a dashed right edge.
Item {
    id: cell

    property int column: 0
    property string text
    property bool header: false
    property bool alignLeft: false
    property real maxContentWidth: NaN
    default property alias content: childHost.data

    readonly property bool pdfCell: true
    readonly property var row: parent
    readonly property real padding: Sizing.rpx(15)
    readonly property real innerWidth: Math.max(0, width - 2 * padding)
    readonly property bool hasChild: childHost.children.length > 0
    readonly property real limit: isNaN(maxContentWidth) ? innerWidth : Math.min(innerWidth, maxContentWidth)

    x: row && row.offsets && column < row.offsets.length ? row.offsets[column] : 0
    width: row && row.widths && column < row.widths.length ? row.widths[column] : 0
    height: row ? row.height : implicitHeight
    implicitHeight: (hasChild ? childHost.height : label.height) + 2 * padding

    Text {
        id: label
        objectName: "pdfCellText"
        visible: !cell.hasChild
        width: isNaN(cell.maxContentWidth) ? cell.innerWidth : Math.min(implicitWidth, cell.limit)
        x: isNaN(cell.maxContentWidth) || cell.alignLeft ? cell.padding : (cell.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        text: cell.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: cell.alignLeft ? Text.AlignLeft : Text.AlignHCenter
        color: Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(27)
        font.weight: cell.header ? Font.Bold : Font.Normal
    }

    Item {
        id: childHost
        readonly property Item shown: children.length > 0 ? children[0] : null
        width: shown ? Math.min(cell.limit, shown.implicitWidth) : 0
        height: shown ? shown.implicitHeight : 0
        x: cell.alignLeft ? cell.padding : (cell.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        clip: true
    }

    // A strip at the right edge, on the cell's pixel grid: the dashes stand
    // where a painter over the whole cell draws them, in a small texture.
    DashPainter {
        objectName: "pdfCellDash"
        visible: cell.row && cell.column < cell.row.columns - 1
        x: Math.max(0, Math.floor(cell.width) - 1)
        width: cell.width - x
        height: cell.height
        side: "right"
        color: Theme.colors.divider
    }
}
