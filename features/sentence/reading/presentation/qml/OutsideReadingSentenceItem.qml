import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A sentence row of the listen tabs over SentenceItem: the words (or the
// plain sentence), the Chinese line 3 smaller, the cover modes
// (1 Chinese, 2 English, 3 both), grammar colours while shown, the
// current sentence tinted, and the AI icon after the last word of the
// current sentence while the AI switch gives 2.
SentenceItem {
    id: row
    objectName: "outsideReadingSentenceItem"

    property var sentence: ({})
    property int coverIndex: 0
    property bool showGrammar: false
    property int aiFlag: 2
    property real textSize: 20
    property var wordTap: null

    words: sentence.words || []
    english: sentence.english || ""
    chinese: sentence.chinese || ""
    coverEnglish: coverIndex === 2 || coverIndex === 3
    coverChinese: coverIndex === 1 || coverIndex === 3
    warmCover: isCurrent && coverIndex === 3
    showGrammarColors: showGrammar
    fontSize: textSize
    chineseFontSize: textSize - 3
    margin: ({ left: Sizing.rpx(30), top: 0, right: Sizing.rpx(30), bottom: Sizing.rpx(20) })
    showAiIcon: isCurrent && aiFlag === 2 && sentence.hasWords === true
    aiIcon: "assets/gif/ai.gif"
    wordTapAction: function(word) { if (typeof row.wordTap === "function") row.wordTap(word) }
}
