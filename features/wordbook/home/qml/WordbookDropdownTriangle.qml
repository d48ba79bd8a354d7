import QtQuick
import QtQuick.Shapes

// A filled downward triangle: (0, 0), (width, 0), (width / 2, height).
Shape {
    id: triangle

    property color color: "white"

    ShapePath {
        strokeWidth: -1
        fillColor: triangle.color
        startX: 0; startY: 0
        PathLine { x: triangle.width; y: 0 }
        PathLine { x: triangle.width / 2; y: triangle.height }
        PathLine { x: 0; y: 0 }
    }
}
