import QtQuick

// The days of the week with index in [from, to) that exist, side by side.
Row {
    id: row

    property var days: []
    property real rowWidth: 0
    property int from: 0
    property int to: 0
    readonly property int shown: Math.max(0, Math.min(to, days ? days.length : 0) - from)

    Repeater {
        model: row.shown
        SignInRewardCard {
            required property int index
            readonly property int day: row.from + index
            objectName: "signInDay" + day
            entry: row.days[day]
            dayIndex: day
            rowWidth: row.rowWidth
        }
    }
}
