import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout

// A bottom sheet of the reading tab: fills the dialog layer and lays its
// panel (rounded top corners) at the bottom; a tap beside the panel reaches
// the barrier, and a drag down past a quarter of the panel dismisses it.
// Content: a header row over the list area.
Item {
    id: frame

    default property alias content: column.data
    property var dismissAction: null

    anchors.fill: parent

    Rectangle {
        id: panel
        objectName: "readingGradeSheet"
        width: frame.width
        height: column.height + topMargin + bottomMargin
        y: frame.height - height + Math.max(0, drag.translation.y)
        radius: Sizing.rpx(50)
        color: Theme.colors.surface

        readonly property real topMargin: Sizing.rpx(40)
        readonly property real bottomMargin: Sizing.isPadLandscape ? 0 : WindowInsets.bottomSafeHeight

        // Square lower corners under the rounded top.
        Rectangle {
            width: parent.width
            height: parent.radius
            anchors.bottom: parent.bottom
            color: parent.color
        }
        // Presses on the panel stay on it.
        MouseArea { anchors.fill: parent }

        DragHandler {
            id: drag
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onActiveChanged: {
                if (!active && translation.y > panel.height / 4)
                    frame.dismissAction()
            }
        }

        Column {
            id: column
            x: frame.width * 0.05
            y: panel.topMargin
            width: frame.width * 0.9
            spacing: Sizing.rpx(24)
        }
    }
}
