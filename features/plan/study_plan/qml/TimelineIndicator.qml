import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Plan.StudyPlan

// The day's place on the timeline: a dashed segment above the dot (none
// for the first day) and one below it (none for the last day).
Item {
    id: indicator
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }

    property bool openable: false
    property bool isFirst: false
    property bool isLast: false
    readonly property real dotSize: indicator.u(26)

    PlanVerticalDashLine {
        objectName: "planTimelineUpper"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 1
        height: (parent.height - indicator.dotSize) / 2
        color: indicator.isFirst ? "transparent" : Theme.colors.switchTrackGrey
    }
    Rectangle {
        objectName: "planTimelineDot"
        anchors.centerIn: parent
        width: indicator.dotSize
        height: width
        radius: width / 2
        color: indicator.openable ? Theme.colors.orangePale : Theme.colors.lineGrey

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width
            radius: width / 2
            color: indicator.openable ? Theme.colors.brandOrange : Theme.colors.divider
        }
    }
    PlanVerticalDashLine {
        objectName: "planTimelineLower"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: 1
        height: (parent.height - indicator.dotSize) / 2
        color: indicator.isLast ? "transparent" : Theme.colors.switchTrackGrey
    }
}
