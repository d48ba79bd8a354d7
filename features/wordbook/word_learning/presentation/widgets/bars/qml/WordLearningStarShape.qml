import QtQuick
import QtQuick.Shapes

// A five-pointed star at size x size, filled or outlined.
Shape {
    id: star

    property real size: 16
    property color color: "black"
    property bool filled: true

    width: size
    height: size
    antialiasing: true

    function point(i) {
        const outer = i % 2 === 0
        const r = (outer ? 0.5 : 0.2) * star.size
        const a = -Math.PI / 2 + i * Math.PI / 5
        return Qt.point(star.size / 2 + r * Math.cos(a), star.size * 0.53 + r * Math.sin(a))
    }

    ShapePath {
        strokeColor: star.filled ? "transparent" : star.color
        strokeWidth: star.filled ? 0 : Math.max(1, star.size * 0.07)
        fillColor: star.filled ? star.color : "transparent"
        joinStyle: ShapePath.RoundJoin
        PathPolyline {
            path: [star.point(0), star.point(1), star.point(2), star.point(3), star.point(4), star.point(5),
                   star.point(6), star.point(7), star.point(8), star.point(9), star.point(0)]
        }
    }
}
