import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordElaboration

// "派生词": numbered chips, each with one line per meaning.
WordElaborationCard {
    id: section

    property var derivatives: []
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null

    WordElaborationSectionTitle { text: "派生词"; colorName: "yellow" }
    Repeater {
        model: section.derivatives

        WordElaborationChipRow {
            required property var modelData
            required property int index
            objectName: "derivative" + index
            width: section.width - 2 * section.padding
            position: index
            text: modelData.wordDerivative || ""
            lines: (modelData.derivativesMeanData || []).map(m => (m.wordPos || "") + " " + (m.wordMeaning || ""))
            isPlaying: section.playingType === WordElaborationPageModel.DerivativeWord && section.playingIndex === index
            onTapped: section.page.playItem(WordElaborationPageModel.DerivativeWord, index)
        }
    }
}
