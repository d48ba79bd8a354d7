import QtQuick
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit

// The elapsed time of timed games: the clock icon, a gap and the time.
// Properties: timeText, topSpace, centred, gap, fontSize, color (unset: the
// secondary text colour), iconWidth, iconHeight.
Item {
    id: content
    objectName: "candyTimeContent"

    property string timeText
    property real topSpace: 0
    property bool centred: false
    property real gap: 4
    property real fontSize: 14
    property var color: undefined
    property real iconWidth: 16
    property real iconHeight: 16

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + topSpace

    IconTextRow {
        id: row
        objectName: "candyTimeRow"
        x: content.centred ? (content.width - width) / 2 : 0
        y: content.topSpace
        icon: "assets/image/word-book/candy-rush/image431.png"
        iconWidth: content.iconWidth
        iconHeight: content.iconHeight
        gap: content.gap
        text: content.timeText
        fontSize: content.fontSize
        color: content.color !== undefined && content.color !== null ? content.color : Theme.colors.textSecondary
    }
}
