import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordElaboration
import Movra.Shared.Widgets

// "例句": numbered coloured sentences with their translation and "来自 "
// source, and a pill whose slow and normal halves play one recording.
WordElaborationCard {
    id: section

    property var sentences: []
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null
    readonly property bool big: Theme.bigWords

    WordElaborationSectionTitle { text: "例句"; colorName: "yellow" }
    Repeater {
        model: section.sentences

        Item {
            id: sentence
            required property var modelData
            required property int index
            objectName: "sentence" + index
            width: section.width - 2 * section.padding
            height: Sizing.rpx(50) + Math.max(number.height, column.height, Sizing.rpx(20) + buttons.height)

            function playAs(type) {
                section.page.playItem(type, index)
            }

            WordElaborationNumber {
                id: number
                y: Sizing.rpx(50)
                number: sentence.index + 1
            }
            Column {
                id: column
                x: number.width + Sizing.rpx(20)
                y: Sizing.rpx(50)
                width: sentence.width - x - Sizing.rpx(20) - buttons.width

                WordElaborationColorText {
                    objectName: "sentenceText"
                    width: parent.width
                    runs: sentence.modelData.textList
                    fontSize: section.big ? Sizing.rpx(56) : Sizing.rpx(36)
                    lineHeight: section.big ? 1.25 : 0
                    onWordTapped: function(word) { section.page.tapWord(word) }
                }
                Text {
                    objectName: "sentenceMean"
                    visible: sentence.modelData.wordRelatedSentencesMean !== null
                             && sentence.modelData.wordRelatedSentencesMean !== undefined
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: visible ? sentence.modelData.wordRelatedSentencesMean : ""
                    font.family: Theme.fontFamily
                    font.pixelSize: section.big ? Sizing.rpx(48) : Sizing.rpx(30)
                    lineHeight: section.big ? 1.4583 : 1
                    color: Theme.colors.textSecondary
                }
                Text {
                    objectName: "sentenceSource"
                    visible: sentence.modelData.source !== null && sentence.modelData.source !== undefined
                    width: parent.width
                    topPadding: Sizing.rpx(10)
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: visible ? "来自 " + sentence.modelData.source : ""
                    font.family: Theme.fontFamily
                    font.pixelSize: section.big ? Sizing.rpx(38) : Sizing.rpx(28)
                    lineHeight: section.big ? 1.8421 : 1
                    color: Theme.colors.textHint
                }
            }
            Rectangle {
                id: buttons
                x: sentence.width - width
                y: Sizing.rpx(50) + Sizing.rpx(20)
                width: 2 * Sizing.rpx(76)
                height: Sizing.rpx(60)
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.borderLight

                Item {
                    objectName: "slowHalf"
                    width: Sizing.rpx(76)
                    height: parent.height

                    SlowPlayIcon {
                        objectName: "slowIcon"
                        anchors.centerIn: parent
                        width: Sizing.rpx(45)
                        height: Sizing.rpx(25)
                        isPlaying: section.playingType === WordElaborationPageModel.SentenceSlow
                                   && section.playingIndex === sentence.index
                    }
                    TapHandler { onTapped: sentence.playAs(WordElaborationPageModel.SentenceSlow) }
                }
                Rectangle {
                    x: Sizing.rpx(76)
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: parent.height * 0.5
                    color: Theme.colors.borderLight
                }
                Item {
                    objectName: "normalHalf"
                    x: Sizing.rpx(76)
                    width: Sizing.rpx(76)
                    height: parent.height

                    WordElaborationPlayIcon {
                        objectName: "normalIcon"
                        anchors.centerIn: parent
                        width: Sizing.rpx(26)
                        height: Sizing.rpx(23)
                        isPlaying: section.playingType === WordElaborationPageModel.SentenceNormal
                                   && section.playingIndex === sentence.index
                        tapEnabled: false
                    }
                    TapHandler { onTapped: sentence.playAs(WordElaborationPageModel.SentenceNormal) }
                }
            }
        }
    }
}
