import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The spell step's page, top to bottom in a scroll view: the answer boxes
// (the whole word instead once it is right), the phonetic line and the
// option chips of the pass.
// Properties: boxCount, boxTexts, cursorIndex, boxMark (-1 unjudged, 1
// right, 2 wrong), showWord, wordName, syllableMode (the syllable pass:
// its gaps and chip sizes), options ([{ text, colorText }]), optionSlots
// (per option its box, -1 free), phoneticSegments ([{ text, colorText }]),
// playingWord.
// Signals: boxTapped(index), optionTapped(index, text), phoneticTapped().
Item {
    id: content
    objectName: "wordLearningSpellContent"

    property int boxCount: 0
    property var boxTexts: []
    property int cursorIndex: -1
    property int boxMark: -1
    property bool showWord: false
    property string wordName
    property bool syllableMode: false
    property var options: []
    property var optionSlots: []
    property var phoneticSegments: []
    property bool playingWord: false

    signal boxTapped(int index)
    signal optionTapped(int index, string text)
    signal phoneticTapped()

    readonly property real gap: syllableMode ? Sizing.landscapeRpx(30) : Sizing.calcWidth(30)

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y

        Column {
            id: column
            y: Sizing.landscapeRpx(40)
            x: Sizing.landscapeRpx(30)
            width: scroller.width - 2 * x
            spacing: content.gap

            SpellShowWord {
                visible: content.showWord
                text: content.wordName
            }
            SpellSpellBoxes {
                boxCount: content.showWord ? 0 : content.boxCount
                texts: content.boxTexts
                cursorIndex: content.cursorIndex
                result: content.boxMark
                onTapped: (index) => content.boxTapped(index)
            }
            SpellPhoneticChip {
                width: column.width
                segments: content.phoneticSegments
                playing: content.playingWord
                onTapped: content.phoneticTapped()
            }
            SpellOptions {
                items: content.options
                uses: content.optionSlots
                textSize: content.syllableMode ? Theme.metrics.v(Sizing.rpx(40), Sizing.rpx(50)) : Sizing.rpx(40)
                chipHeight: content.syllableMode ? Theme.metrics.v(Sizing.rpx(80), Sizing.rpx(96)) : Sizing.rpx(80)
                onTapped: (index, text) => content.optionTapped(index, text)
            }
        }
    }
}
