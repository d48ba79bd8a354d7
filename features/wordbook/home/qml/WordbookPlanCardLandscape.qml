import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The study plan card of the tablet landscape layout: a 70 % opaque white
// rounded card with a white border; a header row of the plan picture,
// "计划学习" followed by "  自定义学习计划" (one line, ellipsis) and the arrow;
// below it the two figures sharing the width, 120 units high. A tap
// anywhere calls `openAction`; without one the card ignores taps.
//
// Properties:
//   learning: var     PlanHomeBookInfoBean map, or null
//   review: var       PlanHomeReviewBean map, or null
//   openAction: var   a function without arguments, or null
Item {
    id: plan
    objectName: "wordbookPlanCardLandscape"

    property var learning: null
    property var review: null
    property var openAction: null

    readonly property real padding: Sizing.dw(16, 12, 16)

    implicitWidth: 408
    implicitHeight: column.implicitHeight + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: Sizing.dw(20, 12, 20)
        color: Qt.rgba(1, 1, 1, 0.7)
        border.width: 1
        border.color: Theme.colors.white
    }

    Column {
        id: column
        x: plan.padding
        y: plan.padding
        width: plan.width - 2 * plan.padding
        spacing: Sizing.dw(12, 10, 12)

        Item {
            width: parent.width
            height: Math.max(icon.height, header.implicitHeight)

            AppImage {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.dw(36, 28, 36)
                height: width
                imageWidth: width
                imageHeight: height
                fit: "contain"
                asset: "assets/image/plan/plan_icon.png"
            }
            Text {
                id: header
                objectName: "planHeader"
                anchors.left: icon.right
                anchors.leftMargin: Sizing.dw(8, 6, 8)
                anchors.right: arrow.left
                anchors.rightMargin: Sizing.dw(8, 6, 8)
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.StyledText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(20, 16, 20)
                color: Theme.colors.textTitle
                text: "<b>计划学习</b><font color=\"" + Theme.colors.textSecondary + "\" size=\"2\">&nbsp;&nbsp;自定义学习计划</font>"
            }
            AppImage {
                id: arrow
                objectName: "planArrow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.dw(20, 16, 20)
                height: width
                imageWidth: width
                imageHeight: height
                fit: "contain"
                asset: "assets/image/common/arrow-right-2.png"
            }
        }

        WordbookPlanFigures {
            width: parent.width
            learning: plan.learning
            review: plan.review
            spacing: Sizing.dw(12, 10, 12)
            cardHeight: Sizing.dw(120, 100, 120)
        }
    }

    TapHandler {
        enabled: typeof plan.openAction === "function"
        onTapped: plan.openAction()
    }
}
