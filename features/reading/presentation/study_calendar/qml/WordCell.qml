import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One word of a day: the word (one line) and under it its meanings line,
// then a chevron, above a thin line. Half opacity while pressed; a tap
// reports the word.
Item {
    id: cell
    objectName: "calendarWordCell"

    property string wordName
    property string meanings: " "
    // function()
    property var tapAction: null
    readonly property bool pressed: tap.pressed

    implicitHeight: Sizing.dw(72, 64, 68)
    opacity: pressed ? 0.5 : 1

    Column {
        anchors.left: parent.left
        anchors.right: chevron.left
        anchors.rightMargin: Sizing.dw(10, 8, 10)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(4, 3, 4)
        EnText {
            objectName: "calendarWordName"
            width: parent.width
            text: cell.wordName
            maximumLineCount: 1
            elide: Text.ElideRight
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(18, 16, 17), weight: Font.DemiBold })
            color: Theme.colors.textTitle
        }
        Text {
            objectName: "calendarWordMeanings"
            width: parent.width
            textFormat: Text.PlainText
            text: cell.meanings
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(14, 13, 14)
            color: Theme.colors.textSecondary
        }
    }
    Shape {
        id: chevron
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.dw(14, 12, 14)
        height: width
        antialiasing: true
        ShapePath {
            strokeColor: Theme.colors.iconGrey
            strokeWidth: Math.max(1.5, chevron.width * 0.13)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: chevron.width * 0.35; startY: chevron.height * 0.15
            PathLine { x: chevron.width * 0.7; y: chevron.height * 0.5 }
            PathLine { x: chevron.width * 0.35; y: chevron.height * 0.85 }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(0.5, 1 / Screen.devicePixelRatio)
        color: Theme.colors.wordListLine
    }
    MouseArea {
        id: tap
        objectName: "calendarWordTap"
        anchors.fill: parent
        enabled: typeof cell.tapAction === "function"
        onClicked: cell.tapAction()
    }
}
