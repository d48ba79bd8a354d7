import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Plan.StudyPlan

// The day's completion ring: percent / 100 limited to 0..1, animated over
// 1 s with an ease-out (at once when motion is reduced), and the rounded
// percentage in its centre, not limited.
Item {
    id: circle
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }
    objectName: "planCircleProgress"

    property real percent: 0
    property real size: circle.u(90)

    width: size
    height: size

    PlanCircleProgress {
        id: ring
        objectName: "planCircleRing"
        anchors.fill: parent
        stroke: Math.max(2, circle.size * 0.09)
        trackColor: Theme.gradients.reportColors.track
        valueColor: Theme.colors.brandOrangeDeep
        // From 0 at first, then from the share shown before.
        progress: 0
        Component.onCompleted: progress = Qt.binding(() => ring.fractionOf(circle.percent))

        Behavior on progress {
            enabled: !AccessibilityHints.reduceMotion
            NumberAnimation { duration: 1000; easing.type: Easing.OutCubic }
        }
    }
    Text {
        objectName: "planCircleText"
        anchors.centerIn: parent
        text: ring.textOf(circle.percent)
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: circle.size * 0.24
        font.weight: Font.Bold
        color: Theme.colors.brandOrangeDeep
    }
}
