import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// One sentence to read after: a rounded card with its words (the result's
// when it has some, coloured per word), the Chinese line, and on the
// selected card the record panel; the score badge in the top-right corner
// once a score is known. The whole card takes taps.
//   card: {english, chinese, score (-1 none), words: [{text, color}]}
//   wordSize: 0 for 100 rpx at the window width
Rectangle {
    id: sentenceCard

    property var card: ({})
    property int cardIndex: 0
    property real wordSize: 0
    property bool selected: false
    property bool evaluating: false
    property bool recording: false
    property bool preparing: false
    property string playback: "none"
    property bool highlightWords: selected
    property int activeWordIndex: -1
    property var cardTapAction: null
    // function(word, index)
    property var wordTapAction: null
    property var standardAction: null
    property var mineAction: null
    property var recordAction: null

    readonly property int score: card.score === undefined ? -1 : card.score
    readonly property real shownWordSize: wordSize > 0 ? wordSize : Sizing.rpxAt(100, Sizing.windowWidth)
    readonly property real pad: Sizing.rpx(30)

    objectName: "readAfterCard" + cardIndex
    radius: Sizing.rpx(24)
    color: Theme.colors.surface
    clip: true
    implicitHeight: content.implicitHeight + 2 * pad

    // Words and the panel's buttons take their own taps.
    TapHandler {
        onTapped: function(eventPoint) {
            const p = eventPoint.position
            const w = words.mapFromItem(sentenceCard, p.x, p.y)
            if (words.childAt(w.x, w.y) !== null)
                return
            if (panel.item && panel.item.buttonAt(panel.item.mapFromItem(sentenceCard, p.x, p.y)))
                return
            if (sentenceCard.cardTapAction)
                sentenceCard.cardTapAction()
        }
    }

    Column {
        id: content
        x: sentenceCard.pad
        y: sentenceCard.pad
        width: sentenceCard.width - 2 * sentenceCard.pad
        spacing: Sizing.rpx(16)

        Flow {
            id: words
            objectName: "readAfterWords"
            width: parent.width
            readonly property var shown: sentenceCard.card.words || []
            readonly property real gap: Sizing.rpx(10)
            // Punctuation follows its word without a gap.
            function punctuation(entry) { return !!entry && /^[^A-Za-z0-9]+$/.test(entry.text || "") }
            Repeater {
                model: words.shown
                delegate: TapWord {
                    id: wordTap
                    required property var modelData
                    required property int index
                    objectName: "readAfterWord" + sentenceCard.cardIndex + "_" + index
                    word: modelData.text || ""
                    implicitWidth: wordText.implicitWidth + (words.punctuation(words.shown[index + 1]) ? 0 : words.gap)
                    implicitHeight: wordText.implicitHeight
                    tapAction: function() {
                        if (sentenceCard.wordTapAction) sentenceCard.wordTapAction(wordTap.word, wordTap.index)
                    }
                    Rectangle {
                        objectName: "readAfterWordMark"
                        width: wordText.implicitWidth
                        height: parent.height
                        visible: sentenceCard.highlightWords && wordTap.index === sentenceCard.activeWordIndex
                        color: Qt.rgba(0, 0, 0, 26 / 255)
                        radius: Sizing.rpx(6)
                    }
                    EnText {
                        id: wordText
                        text: wordTap.word
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: sentenceCard.shownWordSize,
                                            weight: 700 })
                        color: Theme.parseHexColor(wordTap.modelData.color) || Theme.colors.textPrimary
                    }
                }
            }
        }
        Text {
            objectName: "readAfterChinese"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: sentenceCard.card.chinese || ""
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(11, Sizing.rpx(28))
            color: sentenceCard.selected ? Theme.colors.textSecondary : Theme.colors.textHint
        }
        Loader {
            id: panel
            active: sentenceCard.selected
            visible: active
            width: parent.width
            sourceComponent: ReadAfterRecordPanel {
                width: content.width
                evaluating: sentenceCard.evaluating
                recording: sentenceCard.recording
                preparing: sentenceCard.preparing
                playback: sentenceCard.playback
                standardAction: sentenceCard.standardAction
                recordAction: sentenceCard.recordAction
                mineAction: sentenceCard.mineAction
            }
        }
    }
    ReadAfterScoreBadge {
        anchors.top: parent.top
        anchors.right: parent.right
        visible: sentenceCard.score !== -1
        score: sentenceCard.score
    }
}
