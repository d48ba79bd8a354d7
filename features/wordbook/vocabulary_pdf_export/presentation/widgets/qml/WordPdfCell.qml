import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.VocabularyPdfExport

// The word of a preview row (`cell`, a map of wordPdfCellVariant): nothing
// when empty, the plain word on one line, the split pieces on one line or
// the phonics pieces wrapping, each in its colour (none: the text colour)
// with rpx 5 before every piece when there are several; then "/symbol/".
Item {
    id: word
    objectName: "wordPdfCell"

    property var cell: ({ kind: "empty", pieces: [] })

    readonly property string kind: cell.kind || "empty"
    readonly property var pieces: cell.pieces || []
    readonly property real wordFontSize: Sizing.isPadLandscape ? Sizing.rpx(27) : Sizing.calcWidth(50)
    readonly property real pieceGap: pieces.length >= 2 ? Sizing.rpx(5) : 0
    // Piece views made so far (see the Repeater).
    property int pieceSlots: 0
    readonly property font wordFont: Qt.font({ family: Theme.fontFamily, pixelSize: wordFontSize })
    // The word on one line, however the cell is cut.
    readonly property real lineWidth: kind === "plain" ? plain.implicitWidth
                                                       : PdfTableLayout.piecesLineWidth(pieces, wordFont, pieceGap)

    visible: kind !== "empty"
    implicitWidth: visible ? Math.max(lineWidth, phonetic.visible ? phonetic.implicitWidth : 0) : 0
    implicitHeight: visible ? lines.implicitHeight : 0
    // Whether the word, a piece or the phonetic line reaches past the width.
    readonly property bool overflows: Math.max(plain.visible ? plain.implicitWidth : 0,
                                               letters.visible ? letters.childrenRect.width : 0,
                                               phonetic.visible ? phonetic.implicitWidth : 0) > width

    onPiecesChanged: pieceSlots = Math.max(pieceSlots, pieces.length)
    Component.onCompleted: pieceSlots = Math.max(pieceSlots, pieces.length)

    Column {
        id: lines
        width: parent.width

        EnText {
            id: plain
            objectName: "wordPdfPlain"
            visible: word.kind === "plain"
            text: visible ? word.cell.word || "" : ""
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            color: Theme.colors.textPrimary
            baseFont: word.wordFont
        }

        Flow {
            id: letters
            objectName: "wordPdfPieces"
            visible: word.kind === "split" || word.kind === "phonics"
            // Split pieces stay on one line; phonics pieces wrap.
            width: word.kind === "phonics" ? lines.width : word.lineWidth + 1
            // Slots that only grow: the next page's word rebinds the pieces
            // already made, and the slots past its pieces stay hidden (a Flow
            // skips them).
            Repeater {
                model: letters.visible ? word.pieceSlots : 0
                EnText {
                    required property int index
                    readonly property var piece: word.pieces[index]
                    objectName: "wordPiece"
                    visible: piece !== undefined
                    leftPadding: word.pieceGap
                    text: visible ? piece.text || "" : ""
                    wrapMode: Text.NoWrap
                    color: visible && piece.color ? piece.color : Theme.colors.textPrimary
                    baseFont: word.wordFont
                }
            }
        }

        EnText {
            id: phonetic
            objectName: "wordPdfPhonetic"
            visible: (word.cell.phonetic || "").length > 0
            text: word.cell.phonetic || ""
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            color: Theme.colors.textPrimary
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(27) })
        }
    }
}
