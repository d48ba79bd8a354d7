import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// Five stars for a pronunciation score: full below the integer part of
// `stars`, half at it when the fraction is at least 0.5, empty outlines
// after. Full and half stars take the score's colour, empty ones grey.
//   stars: real (0 .. 5)      e.g. WordLearningBarRules.starsForScore(score)
//   score: int                chooses the colour
Row {
    id: starRow
    objectName: "wordLearningStarRow"

    property real stars: 0
    property int score: 0
    property real starSize: Sizing.rpx(32)

    readonly property var kinds: WordLearningBarRules.starKinds(stars)
    readonly property color scoreColor: WordLearningScore.wordLearningScoreColor(score)

    spacing: Sizing.rpx(6)

    Repeater {
        model: 5
        Item {
            objectName: "star" + index
            readonly property string kind: starRow.kinds[index]
            width: starRow.starSize
            height: starRow.starSize

            WordLearningStarShape {
                size: starRow.starSize
                filled: parent.kind === "full"
                color: parent.kind === "full" ? starRow.scoreColor : Theme.colors.iconGrey
            }
            // The left half filled over the grey outline.
            Item {
                visible: parent.kind === "half"
                width: starRow.starSize / 2
                height: starRow.starSize
                clip: true
                WordLearningStarShape {
                    size: starRow.starSize
                    color: starRow.scoreColor
                }
            }
        }
    }
}
