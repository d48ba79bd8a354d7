import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The plan day ("3" then "天" on one baseline), the date and the weekday.
Column {
    id: date
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }

    property string dataTitle
    property string dataTimeDay
    property string dataWeek

    topPadding: Math.max(0, (height - implicitHeight) / 2)
    spacing: date.u(4)

    Row {
        Text {
            id: dayNumber
            objectName: "planReportDayNumber"
            text: date.dataTitle
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: date.u(40)
            font.weight: Font.Bold
            color: Theme.colors.textTitle
        }
        Text {
            anchors.baseline: dayNumber.baseline
            text: "天"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: date.u(22)
            font.weight: Font.Bold
            color: Theme.colors.textTitle
        }
    }
    Text {
        objectName: "planReportDate"
        width: date.width
        text: date.dataTimeDay
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.fontFamily
        font.pixelSize: date.u(22)
        color: Theme.colors.textSecondary
    }
    Text {
        width: date.width
        text: date.dataWeek
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.fontFamily
        font.pixelSize: date.u(22)
        color: Theme.colors.textSecondary
    }
}
