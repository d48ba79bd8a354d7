import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Wordbook.VocabularyPdfExport

// A preview table inside a solid border: the header row, then one row per
// entry of `rows`: the number, the word, the meaning and either the check
// picture (`checkColumn`, only for a row with a word) or empty day cells.
// The columns' widths (PdfTableLayout for `maxWidths`, null: no maximum,
// every flex 1) and edges are worked out once for the table; a row is as
// high as its tallest cell with rpx 15 of padding above and below.
Rectangle {
    id: frame

    property var maxWidths: []
    property var headers: []
    property var rows: []
    property real wordMaxWidth: NaN
    property bool checkColumn: true

    readonly property real inset: Sizing.rpx(15)
    readonly property var widths: PdfTableLayout.columnWidths(table.width, maxWidths.map(function() { return 1 }),
                                                              maxWidths)
    readonly property var offsets: {
        const list = []
        let x = 0
        for (let i = 0; i < widths.length; ++i) {
            list.push(x)
            x += widths[i]
        }
        return list
    }
    // Where every cell but a row's last ends.
    readonly property var cellEdges: {
        const list = []
        for (let i = 0; i + 1 < widths.length; ++i)
            list.push(offsets[i] + widths[i])
        return list
    }
    // The tops of the header and body rows in the table, taken once the
    // table has placed them.
    property var rowTops: []
    readonly property real checkSize: Sizing.calcWidth(24)
    readonly property real checkLimit: Math.min(Math.max(0, (widths[3] || 0) - 2 * inset), Sizing.rpx(50))
    readonly property real wordLimit: {
        const inner = Math.max(0, (widths[1] || 0) - 2 * inset)
        return isNaN(wordMaxWidth) ? inner : Math.min(inner, wordMaxWidth)
    }
    // The least content height of a body row: the check picture's (its
    // cell is there, hidden, in the day table too) and, with day cells,
    // an empty line of text.
    readonly property real rowContentFloor: Math.max(checkSize, checkColumn ? 0 : emptyLine.height)

    color: "transparent"
    border.width: 1
    border.color: Theme.colors.textPrimary
    implicitHeight: table.implicitHeight + 2

    PdfTableCell {
        id: emptyLine
        visible: false
        columnWidth: frame.widths[3] || 0
    }

    // The cells' dashed right edges: a strip per column down all rows, on
    // the cells' pixel grid, the dashes starting again in every row.
    Repeater {
        model: frame.cellEdges.length
        DashPainter {
            required property int index
            readonly property real cellWidth: frame.widths[index] || 0
            objectName: "pdfColumnDash"
            x: table.x + frame.cellEdges[index] - width
            y: table.y
            width: 1 + cellWidth - Math.floor(cellWidth)
            height: table.height
            side: "right"
            cellTops: frame.rowTops
            color: Theme.colors.divider
        }
    }

    Column {
        id: table
        x: 1
        y: 1
        width: parent.width - 2
        // The rows it placed: like the Column, skipping the Repeater and
        // anything without a size.
        onPositioningComplete: {
            const tops = []
            for (let i = 0; i < children.length; ++i) {
                const row = children[i]
                if (row.visible && row.width > 0 && row.height > 0)
                    tops.push(row.y)
            }
            frame.rowTops = tops
        }

        PdfTableRowView {
            id: headerRow
            objectName: "pdfHeaderRow"
            width: parent.width
            height: {
                let tallest = 0
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].header === true)
                        tallest = Math.max(tallest, children[i].height)
                }
                return tallest + 2 * frame.inset
            }
            header: true
            Repeater {
                model: frame.headers
                PdfTableCell {
                    required property int index
                    required property var modelData
                    columnX: frame.offsets[index] || 0
                    columnWidth: frame.widths[index] || 0
                    header: true
                    text: modelData
                }
            }
        }

        // By count: a new page rebinds the rows instead of making them anew.
        Repeater {
            model: frame.rows.length
            PdfTableRowView {
                id: bodyRow
                objectName: "pdfBodyRow"
                required property int index
                readonly property var entry: frame.rows[index] || ({ cell: {} })
                // The table's measures, read here so that the row's own
                // bindings need not reach the table while it is taken down.
                readonly property real inset: frame.inset
                readonly property real contentFloor: frame.rowContentFloor
                readonly property real wordLimit: frame.wordLimit
                width: table.width
                height: Math.max(indexCell.height, word.implicitHeight, meaningCell.height, contentFloor) + 2 * inset

                PdfTableCell {
                    id: indexCell
                    objectName: "pdfIndexCell"
                    columnX: 0
                    columnWidth: frame.widths[0] || 0
                    text: bodyRow.entry.indexText
                    maxContentWidth: Sizing.rpx(50)
                }
                WordPdfCell {
                    id: word
                    x: (frame.offsets[1] || 0) + bodyRow.inset
                    width: Math.min(bodyRow.wordLimit, implicitWidth)
                    height: implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    // Cut only a word that runs over its cell: a clip keeps
                    // the scene graph from drawing the rows' texts together.
                    clip: overflows
                    cell: bodyRow.entry.cell
                }
                PdfTableCell {
                    id: meaningCell
                    objectName: "pdfMeaningCell"
                    columnX: frame.offsets[2] || 0
                    columnWidth: frame.widths[2] || 0
                    alignLeft: true
                    text: bodyRow.entry.meaning
                }
                // The check cell: the picture centred, cut to the cell's content width.
                Loader {
                    active: frame.checkColumn
                    x: (frame.offsets[3] || 0) + ((frame.widths[3] || 0) - width) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: Item {
                        width: Math.min(frame.checkLimit, frame.checkSize)
                        height: frame.checkSize
                        clip: frame.checkLimit < frame.checkSize
                        AppImage {
                            objectName: "pdfCheck"
                            visible: bodyRow.entry.hasWord
                            width: frame.checkSize
                            height: width
                            imageWidth: width
                            imageHeight: height
                            asset: visible ? "assets/image/word-book/index/checkbox.png" : ""
                        }
                    }
                }
            }
        }
    }
}
