import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordElaboration

// "变形词": one chip per inflected form ("tenseName: wordTense"); only the
// icon plays.
WordElaborationCard {
    id: section

    property var tenses: []
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null

    WordElaborationSectionTitle { text: "变形词"; colorName: "blue" }
    Repeater {
        model: section.tenses

        Item {
            required property var modelData
            required property int index
            width: section.width - 2 * section.padding
            height: Sizing.rpx(20) + chip.height

            WordElaborationChip {
                id: chip
                objectName: "tense" + index
                y: Sizing.rpx(20)
                wholeTap: false
                fontSize: Theme.bigWords ? Sizing.rpx(46) : Sizing.rpx(36)
                text: (modelData.tenseName || "") + ": " + (modelData.wordTense || "")
                isPlaying: section.playingType === WordElaborationPageModel.TenseWord && section.playingIndex === index
                onTapped: section.page.playItem(WordElaborationPageModel.TenseWord, index)
            }
        }
    }
}
