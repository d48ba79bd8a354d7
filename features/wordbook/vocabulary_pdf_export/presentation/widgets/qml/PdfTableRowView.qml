import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.VocabularyPdfExport

// One row of the preview table; its cells are its children, placed by the
// table, which also draws their dashed right edges down the whole column.
// A header row ends in a solid line, a body row in a dashed one.
Item {
    id: row

    property bool header: false

    Rectangle {
        visible: row.header
        z: 1
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.textPrimary
    }
    // A strip at the bottom edge, on the row's pixel grid: it keeps its
    // texture while only the row's place changes.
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
