import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Shared.Widgets

// The swipe icon of the learning step: 48 units in the primary colour,
// moved sideways by (v - 0.5) x 40 while v runs 0 to 1 and back (two
// passes of 900 ms, then it stops). With reduced motion it stands still
// in the middle (v = 0.5).
//
// Properties:
//   readonly value: real   the animation value v
Item {
    id: hint
    objectName: "swipeHint"

    property real value: 0.5
    readonly property bool reduceMotion: AccessibilityHints.reduceMotion

    implicitWidth: 48 + 40
    implicitHeight: 48

    function restart() {
        sweep.stop()
        if (reduceMotion) {
            value = 0.5
            return
        }
        value = 0
        sweep.start()
    }

    onReduceMotionChanged: restart()
    Component.onCompleted: restart()

    SequentialAnimation {
        id: sweep
        NumberAnimation { target: hint; property: "value"; from: 0; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { target: hint; property: "value"; from: 1; to: 0; duration: 900; easing.type: Easing.InOutQuad }
    }

    Shape {
        id: icon
        objectName: "swipeIcon"
        width: 48
        height: 48
        x: (hint.width - width) / 2 + (hint.value - 0.5) * 40

        ShapePath {
            strokeColor: Theme.primary
            strokeWidth: 4
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 6; startY: 24
            PathLine { x: 42; y: 24 }
            PathMove { x: 14; y: 15 }
            PathLine { x: 6; y: 24 }
            PathLine { x: 14; y: 33 }
            PathMove { x: 34; y: 15 }
            PathLine { x: 42; y: 24 }
            PathLine { x: 34; y: 33 }
        }
    }
}
