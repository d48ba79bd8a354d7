import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.VocabularyPdfExport

// One row of the preview table: its PdfTableCells (children, each with its
// `column`) side by side at the widths PdfTableLayout gives for the row's
// width and `maxWidths` (null: no maximum; every flex is 1), as high as
// the tallest cell. A header row ends in a solid line, a body row in a
// dashed one; the cells carry their own dashed right edges.
Item {
    id: row

    property bool header: false
    property var maxWidths: []

    readonly property int columns: maxWidths.length
    readonly property var widths: PdfTableLayout.columnWidths(width, maxWidths.map(function() { return 1 }), maxWidths)
    readonly property var offsets: {
        const list = []
        let x = 0
        for (let i = 0; i < widths.length; ++i) {
            list.push(x)
            x += widths[i]
        }
        return list
    }
    readonly property real cellsHeight: {
        let tallest = 0
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.pdfCell === true)
                tallest = Math.max(tallest, child.implicitHeight)
        }
        return tallest
    }

    implicitHeight: cellsHeight

    Rectangle {
        visible: row.header
        z: 1
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.textPrimary
    }
    // A strip at the bottom edge, on the row's pixel grid (see PdfTableCell).
    DashPainter {
        objectName: "pdfRowDash"
        visible: !row.header
        z: 1
        y: Math.max(0, Math.floor(row.height) - 1)
        width: row.width
        height: row.height - y
        side: "bottom"
        color: Theme.colors.divider
    }
}
