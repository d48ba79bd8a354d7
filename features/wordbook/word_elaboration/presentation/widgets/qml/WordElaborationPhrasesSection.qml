import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordElaboration

// "固定搭配": numbered chips with their meaning (an empty meaning an empty line).
WordElaborationCard {
    id: section

    property var phrases: []
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null

    WordElaborationSectionTitle { text: "固定搭配"; colorName: "orange" }
    Repeater {
        model: section.phrases

        WordElaborationChipRow {
            required property var modelData
            required property int index
            objectName: "phrase" + index
            width: section.width - 2 * section.padding
            position: index
            text: modelData.wordPhrase || ""
            lines: modelData.wordMeaning !== null && modelData.wordMeaning !== undefined ? [modelData.wordMeaning] : []
            isPlaying: section.playingType === WordElaborationPageModel.Phrase && section.playingIndex === index
            onTapped: section.page.playItem(WordElaborationPageModel.Phrase, index)
        }
    }
}
