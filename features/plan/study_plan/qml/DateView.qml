import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The plan day ("3" then "天" on one baseline), the date and the weekday.
Column {
    id: date

    property string dataTitle
    property string dataTimeDay
    property string dataWeek

    topPadding: Math.max(0, (height - implicitHeight) / 2)
    spacing: Sizing.calcWidth(4)

    Row {
        Text {
            id: dayNumber
            objectName: "planReportDayNumber"
            text: date.dataTitle
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(40)
            font.weight: Font.Bold
            color: Theme.colors.textTitle
        }
        Text {
            anchors.baseline: dayNumber.baseline
            text: "天"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.calcWidth(22)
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
        font.pixelSize: Sizing.calcWidth(22)
        color: Theme.colors.textSecondary
    }
    Text {
        width: date.width
        text: date.dataWeek
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.calcWidth(22)
        color: Theme.colors.textSecondary
    }
}
