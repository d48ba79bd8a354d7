import QtQuick
import Movra.Core.Theme

// The develop builds' log button: a narrow tab flush with the right edge,
// inside the side margin the pages keep clear, so it covers no control.
// It can be dragged up and down the edge and keeps its place as a share
// of the height when the window is resized; a tap opens the log viewer.
Item {
    id: button
    objectName: "logButton"

    // Where the tab sits along the edge: 0 top, 1 bottom.
    property real edgePosition: 0.3
    signal tapped()

    width: 12
    height: 44
    x: parent ? parent.width - width : 0
    y: parent ? Math.round(Math.max(0, parent.height - height) * edgePosition) : 0

    // Rounded on the left only: the right corners lie past the window edge.
    Rectangle {
        width: parent.width + radius
        height: parent.height
        radius: 6
        color: Qt.rgba(0, 0, 0, 138 / 255)
    }

    Column {
        anchors.centerIn: parent
        spacing: 3
        Repeater {
            model: 3
            Rectangle {
                width: 6
                height: 2
                color: Theme.colors.white
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        drag.target: button
        drag.axis: Drag.YAxis
        drag.minimumY: 0
        drag.maximumY: button.parent ? Math.max(0, button.parent.height - button.height) : 0
        drag.threshold: 6
        property bool dragged: false
        onPressed: dragged = false
        onPositionChanged: if (drag.active) dragged = true
        onReleased: {
            if (!dragged)
                return
            const room = button.parent ? button.parent.height - button.height : 0
            button.edgePosition = room > 0 ? Math.min(1, Math.max(0, button.y / room)) : 0
            button.y = Qt.binding(function() {
                return button.parent ? Math.round(Math.max(0, button.parent.height - button.height)
                                                  * button.edgePosition) : 0
            })
        }
        onClicked: if (!dragged) button.tapped()
    }
}
