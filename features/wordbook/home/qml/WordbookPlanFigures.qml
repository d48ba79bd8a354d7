import QtQuick
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home
import "plan_figures.js" as PlanFigures

// The two plan number cards side by side (new words, then review), each
// `cardWidth` wide with `spacing` between them when given, else sharing the
// width equally.
//
// Properties:
//   learning: var   PlanHomeBookInfoBean map (todayStudyNum, todayAllNum), or null
//   review: var     PlanHomeReviewBean map (reviewedSize, totalSize), or null
//   cardWidth: real (NaN: half the width less half the spacing)
//   cardHeight: real
//   spacing: real
Item {
    id: figures
    objectName: "wordbookPlanFigures"

    property var learning: null
    property var review: null
    property real cardWidth: NaN
    property real cardHeight: newWords.implicitHeight
    property real spacing: 0
    readonly property real effectiveCardWidth: isNaN(cardWidth) ? (width - spacing) / 2 : cardWidth

    implicitWidth: 2 * newWords.implicitWidth + spacing
    implicitHeight: cardHeight

    WordbookPlanNumCard {
        id: newWords
        objectName: "planNewWords"
        width: figures.effectiveCardWidth
        height: figures.cardHeight
        valueText: PlanFigures.figure(figures.learning, "todayStudyNum")
        totalText: PlanFigures.figure(figures.learning, "todayAllNum")
        label: "需学新词"
        tagText: "NEW"
        tagTopColor: "#FDE569"
        tagBottomColor: "#FFBD35"
    }
    WordbookPlanNumCard {
        objectName: "planReview"
        x: figures.effectiveCardWidth + figures.spacing
        width: figures.effectiveCardWidth
        height: figures.cardHeight
        valueText: PlanFigures.figure(figures.review, "reviewedSize")
        totalText: PlanFigures.figure(figures.review, "totalSize")
        label: "需复习词"
        tagText: "已完成"
        tagTopColor: "#AFEBA0"
        tagBottomColor: "#75CB60"
    }
}
