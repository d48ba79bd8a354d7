import QtQuick
import QtQuick.Shapes

// The drawn icons of the video controls in a size x size box: "play",
// "pause", "fullscreen", "exitFullscreen" and "close".
Item {
    id: icon

    property string name: "play"
    property color color: "#FFFFFF"
    property real size: 28

    width: size
    height: size

    readonly property real u: size / 24

    Shape {
        anchors.fill: parent
        antialiasing: true
        visible: icon.name === "play"
        ShapePath {
            strokeWidth: -1
            fillColor: icon.color
            PathSvg {
                path: "M" + 8 * icon.u + " " + 5 * icon.u + " L" + 19 * icon.u + " " + 12 * icon.u
                      + " L" + 8 * icon.u + " " + 19 * icon.u + " Z"
            }
        }
    }
    Row {
        visible: icon.name === "pause"
        anchors.centerIn: parent
        spacing: 4 * icon.u
        Repeater {
            model: 2
            Rectangle { width: 4 * icon.u; height: 14 * icon.u; color: icon.color }
        }
    }
    Shape {
        anchors.fill: parent
        antialiasing: true
        visible: icon.name === "fullscreen" || icon.name === "exitFullscreen"
        // Four corner brackets, pointing out for fullscreen and in for leaving it.
        readonly property bool inward: icon.name === "exitFullscreen"
        ShapePath {
            strokeColor: icon.color
            strokeWidth: 2 * icon.u
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathSvg {
                path: {
                    const u = icon.u
                    const p = (x, y) => (x * u) + " " + (y * u)
                    return parent.parent.inward
                        ? "M" + p(9, 4) + " L" + p(9, 9) + " L" + p(4, 9) + " M" + p(15, 4) + " L" + p(15, 9) + " L" + p(20, 9)
                          + " M" + p(9, 20) + " L" + p(9, 15) + " L" + p(4, 15) + " M" + p(15, 20) + " L" + p(15, 15) + " L" + p(20, 15)
                        : "M" + p(4, 9) + " L" + p(4, 4) + " L" + p(9, 4) + " M" + p(15, 4) + " L" + p(20, 4) + " L" + p(20, 9)
                          + " M" + p(4, 15) + " L" + p(4, 20) + " L" + p(9, 20) + " M" + p(15, 20) + " L" + p(20, 20) + " L" + p(20, 15)
                }
            }
        }
    }
    Shape {
        anchors.fill: parent
        antialiasing: true
        visible: icon.name === "close"
        ShapePath {
            strokeColor: icon.color
            strokeWidth: 2 * icon.u
            fillColor: "transparent"
            PathSvg {
                path: "M" + 6 * icon.u + " " + 6 * icon.u + " L" + 18 * icon.u + " " + 18 * icon.u
                      + " M" + 18 * icon.u + " " + 6 * icon.u + " L" + 6 * icon.u + " " + 18 * icon.u
            }
        }
    }
}
