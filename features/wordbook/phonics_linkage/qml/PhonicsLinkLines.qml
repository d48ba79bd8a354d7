import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.WordLearning
import Movra.Features.Wordbook.PhonicsLinkage

// The link brackets of the board, each from the centre of its first tile to
// the centre of its second, resting on the layer's bottom, drawn as the
// learn step draws them. Takes no touch.
// Properties: brackets ([{ first, last, color }], the learn step's rule),
// tileWidth, gap.
Item {
    id: lines
    objectName: "phonicsLinkLines"

    property var brackets: []
    property real tileWidth: 0
    property real gap: 0

    enabled: false

    Repeater {
        model: lines.brackets
        WordLearningPhonicsBracket {
            required property var modelData
            required property int index
            readonly property var span: PhonicsLinkageRules.bracketSpan(modelData.first, modelData.last,
                                                                        lines.tileWidth, lines.gap)
            objectName: "phonicsLinkageBracket" + index
            x: span.left
            width: span.width
            height: lines.height
            lineColor: Theme.letterSymbolColor(modelData.color, Theme.colors.textTitle)
        }
    }
}
