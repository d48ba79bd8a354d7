import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The phonetic transcription between slashes, coloured piece by piece.
// Properties: pieces (list of { wordsLetter, wordsSymbolColor,
// letterSymbol }), phonetic (shown when there are no pieces), fontSize,
// color (the slashes and fallback colour), horizontalAlignment.
// One line ending in an ellipsis; nothing for an empty phonetic without
// pieces.
EnText {
    id: root
    objectName: "phoneticSymbolText"

    property var pieces: []
    property string phonetic
    property real fontSize: 14
    // `color` is the base colour (the theme's phonetic text colour).

    color: Theme.textStyles.phoneticText.color
    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, fontSize) })
    textFormat: Text.StyledText
    text: WordPieceText.phoneticLine(pieces, phonetic, color)
    lineHeight: 1.2
    maximumLineCount: 1
    elide: Text.ElideRight
}
