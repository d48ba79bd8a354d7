import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// A word coloured piece by piece.
// Properties: word (shown when there are no pieces), pieces (list of
// { wordsLetter, wordsSymbolColor, letterSymbol }), fontSize, fontWeight,
// wrap (several lines; with pieces they break only between pieces),
// blinkIndex (-1 none; each new index >= 0 blinks that piece once, 1 s),
// color (the base and fallback colour), horizontalAlignment.
// Without wrap the word is one line ending in an ellipsis.
Item {
    id: root
    objectName: "letterWordText"

    property string word
    property var pieces: []
    property real fontSize: 16
    property int fontWeight: Font.Normal
    property bool wrap: false
    property int blinkIndex: -1
    property color color: Theme.colors.textTitle
    property int horizontalAlignment: Text.AlignLeft

    // The blinking piece's opacity; 1 at rest.
    property real blinkOpacity: 1

    readonly property int pieceCount: WordPieceText.count(pieces)
    readonly property font baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, fontSize),
                                               weight: fontWeight })

    // The natural one-line width, measured apart from the laid-out text so
    // that a width given from outside does not feed back into it.
    implicitWidth: Math.ceil(measure.advanceWidth)
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    TextMetrics {
        id: measure
        font: EnTextStyle.englishStyle(root.baseFont)
        text: root.pieceCount === 0 ? root.word : WordPieceText.letters(root.pieces).join("")
    }

    BlinkIndexGate {
        index: root.blinkIndex
        onBlink: blink.restart()
    }
    SequentialAnimation {
        id: blink
        NumberAnimation { target: root; property: "blinkOpacity"; from: 1; to: 0; duration: 500 }
        NumberAnimation { target: root; property: "blinkOpacity"; from: 0; to: 1; duration: 500 }
    }

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.pieceCount === 0 ? plainWord : root.wrap ? pieceFlow : pieceLine
    }

    Component {
        id: plainWord
        EnText {
            objectName: "letterWordPlain"
            text: root.word
            baseFont: root.baseFont
            color: root.color
            horizontalAlignment: root.horizontalAlignment
            wrapMode: root.wrap ? Text.Wrap : Text.NoWrap
            maximumLineCount: root.wrap ? 2147483647 : 1
            elide: root.wrap ? Text.ElideNone : Text.ElideRight
            clip: root.wrap
        }
    }

    Component {
        id: pieceLine
        EnText {
            objectName: "letterWordLine"
            textFormat: Text.StyledText
            text: WordPieceText.letterLine(root.pieces, root.color, root.blinkIndex, root.blinkOpacity)
            baseFont: root.baseFont
            color: root.color
            horizontalAlignment: root.horizontalAlignment
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Component {
        id: pieceFlow
        Item {
            implicitWidth: flow.implicitWidth
            implicitHeight: flow.implicitHeight
            clip: true
            Flow {
                id: flow
                readonly property var colors: WordPieceText.colors(root.pieces, root.color)
                width: parent.width
                layoutDirection: Qt.LeftToRight
                Repeater {
                    model: WordPieceText.letters(root.pieces)
                    EnText {
                        required property string modelData
                        required property int index
                        objectName: "letterWordPiece" + index
                        readonly property color pieceColor: flow.colors[index]
                        text: modelData
                        baseFont: root.baseFont
                        color: index === root.blinkIndex
                               ? Qt.rgba(pieceColor.r, pieceColor.g, pieceColor.b, pieceColor.a * root.blinkOpacity)
                               : pieceColor
                    }
                }
            }
        }
    }
}
