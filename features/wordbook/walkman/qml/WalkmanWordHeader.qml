import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The word in syllable mode, whole or (split) as its pieces with the lit
// one at highlightedPiece, and under it the phonetic line, one segment per
// piece in the piece's colour; a tap on the line plays the word.
// Properties: wordName, parts (syllable pieces), phonetic ([{ text,
// colorText }]), split, highlightedPiece (-1: none), sounding.
// Signal: playWord().
Column {
    id: header
    objectName: "walkmanWordHeader"

    property string wordName
    property var parts: []
    property var phonetic: []
    property bool split: false
    property int highlightedPiece: -1
    property bool sounding: false

    signal playWord()

    readonly property color phoneticColor: Theme.textStyles.phoneticText.color
    readonly property var segments: {
        const list = phonetic ? Array.from(phonetic) : []
        return list.map(s => ({ text: s.text || "", color: Theme.letterSymbolColor(s.colorText, header.phoneticColor) }))
    }

    spacing: Sizing.rpx(24)

    WordLearningStudyWord {
        objectName: "walkmanStudyWord"
        anchors.horizontalCenter: parent.horizontalCenter
        parts: header.parts
        wordName: header.wordName
        plain: true
        syllableForm: header.split
        playingPosition: [header.split ? header.highlightedPiece : -1, -1]
    }
    WordLearningStudyPhonetic {
        objectName: "walkmanPhonetic"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: shownSegments.length > 0
        segments: header.segments
        tapEnabled: true
        speaking: header.sounding
        onTapped: header.playWord()
    }
}
