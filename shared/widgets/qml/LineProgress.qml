import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The two-colour progress line of study plans and textbooks: learned words
// in the accent orange, mastered words in green over them, out of `total`,
// with a row of the three counts under it. A total of 0 shows 1 % stubs.
Item {
    id: progress

    property int total: 0
    property int learned: 0
    property int mastered: 0
    property real fontSize: Sizing.calcWidth(60, { phoneVue: 26 })

    readonly property int learnedPercent: percentOf(learned)
    readonly property int masteredPercent: percentOf(mastered)

    function percentOf(count) {
        if (total <= 0)
            return 1
        if (count >= total)
            return 100
        return Math.max(0, Math.round(count / total * 100))
    }

    implicitWidth: stats.implicitWidth
    implicitHeight: track.height + Sizing.rpx(10) + stats.implicitHeight

    Rectangle {
        id: track
        objectName: "progressTrack"
        width: parent.width
        height: 8
        radius: 4
        clip: true
        color: Theme.colors.wordListLine

        Rectangle {
            objectName: "learnedBar"
            width: track.width * progress.learnedPercent / 100
            height: parent.height
            radius: 4
            color: Theme.colors.brandOrange
        }
        Rectangle {
            objectName: "masteredBar"
            width: track.width * progress.masteredPercent / 100
            height: parent.height
            radius: 4
            color: Theme.colors.progressGreen
        }
    }

    Item {
        id: stats
        y: track.height + Sizing.rpx(10)
        width: parent.width
        implicitWidth: learnedEntry.implicitWidth + masteredEntry.implicitWidth + totalEntry.implicitWidth
        implicitHeight: Math.max(learnedEntry.implicitHeight, totalEntry.implicitHeight)
        height: implicitHeight
        // Each entry shrinks to a third when the row is too narrow.
        readonly property real room: width / 3

        component Entry: Row {
            id: entry
            property string label
            property int count
            property color tone
            property bool dot: true
            property real maxWidth: 0
            spacing: 0
            Rectangle {
                visible: entry.dot
                width: entry.dot ? 4 : 0
                height: 4
                radius: 2
                color: entry.tone
                anchors.verticalCenter: parent.verticalCenter
            }
            Item { width: entry.dot ? 2 : 0; height: 1 }
            Text {
                id: entryLabel
                text: entry.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: progress.fontSize
                color: entry.tone
            }
            Item { width: Sizing.rpx(10); height: 1 }
            Text {
                objectName: "count"
                width: Math.max(0, Math.min(implicitWidth, entry.maxWidth - (entry.dot ? 6 : 0)
                                                           - entryLabel.implicitWidth - Sizing.rpx(10)))
                text: String(entry.count)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: progress.fontSize
                color: entry.tone
            }
        }

        Entry {
            id: learnedEntry
            objectName: "learnedEntry"
            label: "已学"; count: progress.learned; tone: Theme.colors.brandOrange
            maxWidth: stats.width - masteredEntry.width - totalEntry.width
        }
        Entry {
            id: masteredEntry
            objectName: "masteredEntry"
            x: (stats.width - width) / 2 + (learnedEntry.width - totalEntry.width) / 2
            label: "掌握"; count: progress.mastered; tone: Theme.colors.progressGreen
            maxWidth: stats.room
        }
        Entry {
            id: totalEntry
            objectName: "totalEntry"
            x: stats.width - width
            label: "总词数"; count: progress.total; tone: Theme.textStyles.noteGrey.color; dot: false
            maxWidth: stats.room
        }
    }
}
