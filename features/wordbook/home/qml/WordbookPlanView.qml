import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The study plan card of the portrait layouts: the plan picture, "计划学习"
// over "自定义学习计划", the new-words and review figures with their left
// edges at 304.336/744 and 484.336/744 of the width (146/347 and 230/347 on
// phones), and the arrow at the right edge. 126 units high on tablet
// portrait, 78 on phones. A tap anywhere calls `openAction`; without one
// (the skeleton) the card shows 0/0 twice and ignores taps.
//
// Properties:
//   learning: var     PlanHomeBookInfoBean map, or null
//   review: var       PlanHomeReviewBean map, or null
//   openAction: var   a function without arguments, or null
Item {
    id: plan
    objectName: "wordbookPlanView"

    property var learning: null
    property var review: null
    property var openAction: null

    readonly property bool phone: Sizing.isPhonePortrait
    readonly property real firstEdge: width * (phone ? 146 / 347 : 304.336 / 744)
    readonly property real secondEdge: width * (phone ? 230 / 347 : 484.336 / 744)
    readonly property real figureGap: width * (phone ? 6 / 347 : 12 / 744)

    implicitWidth: 744
    implicitHeight: Sizing.dw(126, 78)

    DecoratedBox {
        anchors.fill: parent
        gradient: Theme.gradients.planViewGradient
        borderColor: Theme.colors.white
        borderWidth: 1
        radius: Sizing.dw(20, 12)
    }

    AppImage {
        id: icon
        x: Sizing.dw(24, 10)
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.dw(64, 36)
        height: width
        imageWidth: width
        imageHeight: height
        fit: "contain"
        asset: "assets/image/plan/plan_icon.png"
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: Sizing.dw(12, 6)
        anchors.right: figures.left
        anchors.rightMargin: Sizing.dw(8, 4)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(6, 2)

        Text {
            objectName: "planTitle"
            width: parent.width
            text: "计划学习"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.weight: Font.DemiBold
            font.pixelSize: Sizing.dw(24, 15)
            color: Theme.colors.textTitle
        }
        Text {
            objectName: "planSubtitle"
            width: parent.width
            text: "自定义学习计划"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(15, 10)
            color: Theme.colors.textSecondary
        }
    }

    WordbookPlanFigures {
        id: figures
        x: plan.firstEdge
        anchors.verticalCenter: parent.verticalCenter
        learning: plan.learning
        review: plan.review
        spacing: plan.figureGap
        cardWidth: plan.secondEdge - plan.firstEdge - plan.figureGap
        cardHeight: plan.height - 2 * Sizing.dw(16, 10)
        width: 2 * cardWidth + spacing
    }

    AppImage {
        objectName: "planArrow"
        anchors.right: parent.right
        anchors.rightMargin: Sizing.dw(16, 6)
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.dw(24, 14)
        height: width
        imageWidth: width
        imageHeight: height
        fit: "contain"
        asset: "assets/image/plan/right.png"
    }

    TapHandler {
        enabled: typeof plan.openAction === "function"
        onTapped: plan.openAction()
    }
}
