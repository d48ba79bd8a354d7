import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One day of the month grid: the day number and under it the day's info,
// or "今日" on today without an entry; the highlight when selected, a red
// dot at the top right for a day with an entry (also with empty info).
// Only the shown month's days inside the range take taps.
Item {
    id: cell
    objectName: "calendarDayCell"

    property int year: 0
    property int month: 1
    property int day: 1
    property int shownYear: 0
    property int shownMonth: 1
    property string selectedDay
    property var infoMap: ({})
    property string today
    property bool inRange: true
    // function(dateText)
    property var tapAction: null

    readonly property string key: year + "-" + (month < 10 ? "0" : "") + month + "-" + (day < 10 ? "0" : "") + day
    readonly property bool selected: key === selectedDay
    readonly property bool hasEntry: infoMap !== null && infoMap !== undefined && infoMap[key] !== undefined
    readonly property string info: hasEntry ? (infoMap[key] || "") : ""
    readonly property bool hasInfo: info.length > 0
    readonly property bool isToday: key === today
    readonly property bool outside: year !== shownYear || month !== shownMonth
    readonly property color numberColour: selected ? Theme.colors.white
                                          : outside ? Theme.colors.textMuted : Theme.colors.textTitle
    readonly property string label: hasInfo ? info : (isToday && !hasEntry ? "今日" : "")

    Rectangle {
        objectName: "calendarDaySelection"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.9
        height: width
        radius: Sizing.dw(12, 10, 12)
        visible: cell.selected
        color: Theme.primary
        opacity: 0.8
    }
    Column {
        anchors.centerIn: parent
        spacing: Sizing.dw(2, 1, 2)
        Text {
            objectName: "calendarDayNumber"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: cell.day
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(17, 15, 16)
            color: cell.numberColour
        }
        Text {
            objectName: "calendarDayLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, cell.width - 4)
            visible: cell.label.length > 0
            textFormat: Text.PlainText
            text: cell.label
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(11, 10, 11)
            color: cell.hasInfo ? (cell.selected ? Theme.colors.white : Theme.colors.textSecondary) : cell.numberColour
        }
    }
    // Pure red, as drawn on every marked day.
    Rectangle {
        objectName: "calendarDayDot"
        visible: cell.hasEntry
        width: 8
        height: 8
        radius: 4
        color: "#FF0000"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: Sizing.dw(8, 6, 8)
        anchors.rightMargin: Math.max(4, (parent.width - Math.min(parent.width, parent.height) * 0.9) / 2)
    }
    MouseArea {
        objectName: "calendarDayTap"
        anchors.fill: parent
        enabled: !cell.outside && cell.inRange && typeof cell.tapAction === "function"
        onClicked: cell.tapAction(cell.key)
    }
}
