import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing

// The month grid: the header title with its arrows, the weekday row from
// Sunday ("日" to "六") and six weeks of day cells on a MonthGrid whose
// locale starts the week on Sunday. No swiping: the month moves only
// through the arrows, within 2019-03-01 to 2100-12-31.
Column {
    id: calendar
    objectName: "monthCalendar"

    property int year: 2025
    property int month: 1
    property var infoMap: ({})
    property string selectedDay
    property string today
    // function(delta)
    property var shiftAction: null
    // function(dateText)
    property var selectAction: null

    readonly property int monthIndex: year * 12 + month
    readonly property real rowHeight: Sizing.rpx(80)
    readonly property var weekdayLabels: ["日", "一", "二", "三", "四", "五", "六"]

    function inRange(y, m, d) {
        const key = y * 10000 + m * 100 + d
        return key >= 20190301 && key <= 21001231
    }

    Rectangle {
        width: calendar.width
        height: Sizing.dw(56, 48, 52)
        color: Theme.colors.pageBackground
        CalendarHeaderTitle {
            anchors.centerIn: parent
            year: calendar.year
            month: calendar.month
            canGoBack: calendar.monthIndex > 2019 * 12 + 3
            canGoOn: calendar.monthIndex < 2100 * 12 + 12
            shiftAction: calendar.shiftAction
        }
    }
    Row {
        objectName: "calendarWeekdays"
        Repeater {
            model: 7
            Item {
                required property int index
                width: calendar.width / 7
                height: 45
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: calendar.weekdayLabels[parent.index]
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(14, 13, 14)
                    color: Theme.colors.textSecondary
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.max(0.5, 1 / Screen.devicePixelRatio)
                    color: Theme.colors.divider
                }
            }
        }
    }
    MonthGrid {
        id: grid
        objectName: "calendarMonthGrid"
        width: calendar.width
        height: calendar.rowHeight * 6
        padding: 0
        spacing: 0
        year: calendar.year
        month: calendar.month - 1
        locale: Qt.locale("en_US")
        delegate: CalendarDayCell {
            required property var model
            year: model.year
            month: model.month + 1
            day: model.day
            shownYear: calendar.year
            shownMonth: calendar.month
            selectedDay: calendar.selectedDay
            infoMap: calendar.infoMap
            today: calendar.today
            inRange: calendar.inRange(model.year, model.month + 1, model.day)
            tapAction: calendar.selectAction
        }
    }
}
