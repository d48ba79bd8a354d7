import QtQuick
import Movra.Core.Theme

// The progress panel of the book card: the bar and counts, a gap, then the
// three actions inset at the sides and bottom.
Rectangle {
    id: panel

    required property var metrics
    property int learned: 0
    property int mastered: 0
    property int total: 0
    property var statisticAction: null
    property var heatmapAction: null
    property var learningRecordAction: null
    property var clearRecordAction: null

    radius: metrics.panelRadius
    color: Theme.colors.warmBackground
    implicitHeight: metrics.panelTop + progress.implicitHeight + metrics.actionsGap + actions.implicitHeight
                    + metrics.actionsInset

    BookProgress {
        id: progress
        y: panel.metrics.panelTop
        width: panel.width
        metrics: panel.metrics
        learned: panel.learned
        mastered: panel.mastered
        total: panel.total
        statisticAction: panel.statisticAction
    }
    BookActions {
        id: actions
        x: panel.metrics.actionsInset
        y: progress.y + progress.implicitHeight + panel.metrics.actionsGap
        width: panel.width - 2 * panel.metrics.actionsInset
        height: implicitHeight
        metrics: panel.metrics
        heatmapAction: panel.heatmapAction
        learningRecordAction: panel.learningRecordAction
        clearRecordAction: panel.clearRecordAction
    }
}
