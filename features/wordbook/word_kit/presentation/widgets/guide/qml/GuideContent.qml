import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import "guide_texts.js" as GuideTexts

// The card of a guide step (corners 24, padding 24, the theme's card
// colour): the counter "n / count" in the primary colour, the step's title
// and explanation, the swipe hint on the learning step, and the row of
// "跳过" and the capsule "下一步" ("知道了" on the last step).
//
// Properties:
//   target: string      "textbook", "study", "review" or "learningSteps"
//   index: int          the step, from 0
//   count: int
//   nextAction: var     function without arguments
//   skipAction: var     function without arguments
Rectangle {
    id: content
    objectName: "guideContent"

    property string target
    property int index: 0
    property int count: 1
    property var nextAction: null
    property var skipAction: null

    readonly property bool last: index + 1 === count

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48
    radius: 24
    color: Theme.colors.surface

    Column {
        id: column
        x: 24
        y: 24
        width: content.width - 48

        Text {
            objectName: "guideCounter"
            text: (content.index + 1) + " / " + content.count
            font.family: Theme.fontFamily
            font.pixelSize: Theme.metrics.v(14, 17)
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "guideTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: GuideTexts.titleOf(content.target)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.metrics.v(21, 24)
            font.weight: Font.DemiBold
            color: Theme.colors.textTitle
        }
        Item { width: 1; height: 12 }
        Text {
            objectName: "guideText"
            width: parent.width
            wrapMode: Text.Wrap
            text: GuideTexts.textOf(content.target)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.metrics.v(16, 19)
            lineHeight: 1.5
            color: Theme.colors.textSecondary
        }
        Item { width: 1; height: 12; visible: content.target === "learningSteps" }
        SwipeHint {
            visible: content.target === "learningSteps"
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Item { width: 1; height: 20 }
        Row {
            width: parent.width
            spacing: 16

            Text {
                id: skip
                objectName: "guideSkip"
                height: 48
                verticalAlignment: Text.AlignVCenter
                text: "跳过"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.metrics.v(16, 19)
                color: Theme.colors.textSecondary
                TapHandler {
                    onTapped: if (typeof content.skipAction === "function") content.skipAction()
                }
            }
            CapsuleButton {
                objectName: "guideNext"
                width: parent.width - skip.width - parent.spacing
                height: 48
                radius: 24
                variant: "gradient"
                text: content.last ? "知道了" : "下一步"
                fontSize: Theme.metrics.v(16, 19)
                fontWeight: Font.DemiBold
                onTap: if (typeof content.nextAction === "function") content.nextAction()
            }
        }
    }
}
