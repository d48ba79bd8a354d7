import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Wordbook.VocabularyPdfExport

// A preview table inside a solid border: the header row, then one row per
// entry of `rows`: the number, the word, the meaning and either the check
// picture (`checkColumn`, only for a row with a word) or empty day cells.
Rectangle {
    id: frame

    property var maxWidths: []
    property var headers: []
    property var rows: []
    property real wordMaxWidth: NaN
    property bool checkColumn: true

    color: "transparent"
    border.width: 1
    border.color: Theme.colors.textPrimary
    implicitHeight: table.implicitHeight + 2

    Column {
        id: table
        x: 1
        y: 1
        width: parent.width - 2

        PdfTableRowView {
            objectName: "pdfHeaderRow"
            width: parent.width
            height: implicitHeight
            header: true
            maxWidths: frame.maxWidths
            Repeater {
                model: frame.headers
                PdfTableCell {
                    column: index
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
                readonly property var entry: frame.rows[index] || ({ cell: {} })
                width: table.width
                height: implicitHeight
                maxWidths: frame.maxWidths

                PdfTableCell {
                    objectName: "pdfIndexCell"
                    column: 0
                    text: bodyRow.entry.indexText
                    maxContentWidth: Sizing.rpx(50)
                }
                PdfTableCell {
                    column: 1
                    alignLeft: true
                    maxContentWidth: frame.wordMaxWidth
                    WordPdfCell {
                        width: parent ? parent.width : implicitWidth
                        cell: bodyRow.entry.cell
                    }
                }
                PdfTableCell {
                    objectName: "pdfMeaningCell"
                    column: 2
                    alignLeft: true
                    text: bodyRow.entry.meaning
                }
                PdfTableCell {
                    visible: frame.checkColumn
                    column: 3
                    maxContentWidth: Sizing.rpx(50)
                    AppImage {
                        objectName: "pdfCheck"
                        visible: bodyRow.entry.hasWord
                        width: Sizing.calcWidth(24)
                        height: width
                        implicitWidth: width
                        implicitHeight: height
                        imageWidth: width
                        imageHeight: height
                        asset: visible ? "assets/image/word-book/index/checkbox.png" : ""
                    }
                }
                Repeater {
                    model: frame.checkColumn ? 0 : 5
                    PdfTableCell { column: 3 + index }
                }
            }
        }
    }
}
