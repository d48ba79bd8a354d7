import QtQuick
import QtQuick.Shapes

// A thin indeterminate progress ring in a size x size box: an arc that
// turns and grows and shrinks while the spinner is visible.
Item {
    id: spinner

    property real size: 20
    property color color: "#FFFFFF"
    property real strokeWidth: 2

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    Shape {
        id: ring
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                id: arc
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: Math.max(0, (spinner.size - spinner.strokeWidth) / 2)
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 90
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1333
            loops: Animation.Infinite
            running: spinner.visible
        }
    }

    SequentialAnimation {
        running: spinner.visible
        loops: Animation.Infinite
        NumberAnimation {
            target: arc; property: "sweepAngle"; from: 45; to: 270; duration: 667; easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: arc; property: "sweepAngle"; from: 270; to: 45; duration: 667; easing.type: Easing.InOutQuad
        }
    }
}
