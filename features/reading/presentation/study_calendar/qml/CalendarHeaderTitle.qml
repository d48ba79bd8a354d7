import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Core.Sizing

// The shown month between two arrows: "2025 / 03". Each arrow's tap area
// reaches 20 beyond it on every side; the left one reports -1, the right
// one +1. An arrow past the calendar's range is dimmed and takes no taps.
Row {
    id: title
    objectName: "calendarHeaderTitle"

    property int year: 0
    property int month: 1
    property bool canGoBack: true
    property bool canGoOn: true
    // function(delta)
    property var shiftAction: null

    readonly property real arrowSize: Sizing.dw(22, 18, 22)

    spacing: Sizing.dw(20, 16, 20)

    component Arrow: Item {
        id: arrow
        property bool pointsLeft: true
        property bool active: true
        property int delta: pointsLeft ? -1 : 1
        width: title.arrowSize
        height: title.arrowSize
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        opacity: active ? 1 : 0.3

        Shape {
            anchors.fill: parent
            antialiasing: true
            ShapePath {
                strokeColor: Theme.colors.textTitle
                strokeWidth: Math.max(1.5, arrow.width * 0.11)
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: arrow.width * (arrow.pointsLeft ? 0.62 : 0.38); startY: arrow.height * 0.2
                PathLine { x: arrow.width * (arrow.pointsLeft ? 0.32 : 0.68); y: arrow.height * 0.5 }
                PathLine { x: arrow.width * (arrow.pointsLeft ? 0.62 : 0.38); y: arrow.height * 0.8 }
            }
        }
        MouseArea {
            objectName: arrow.pointsLeft ? "calendarPreviousMonth" : "calendarNextMonth"
            anchors.fill: parent
            anchors.margins: -20
            enabled: arrow.active && typeof title.shiftAction === "function"
            onClicked: title.shiftAction(arrow.delta)
        }
    }

    Arrow { pointsLeft: true; active: title.canGoBack }
    Text {
        objectName: "calendarHeaderText"
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: title.year + " / " + (title.month < 10 ? "0" : "") + title.month
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(18, 16, 18)
        font.weight: Font.Bold
        color: Theme.colors.textTitle
    }
    Arrow { pointsLeft: false; active: title.canGoOn }
}
