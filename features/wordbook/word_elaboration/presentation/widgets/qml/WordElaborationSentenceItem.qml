import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One exam sentence: the label (when given), the coloured sentence, zh and
// the source as delivered, with the play icon at the right. `divided` is
// the details page's list style (a rule under each item).
Item {
    id: item

    property var sense: ({})
    property bool isPlaying: false
    property string label: ""
    property bool divided: false
    readonly property bool big: Theme.bigWords
    readonly property real topGap: divided ? Sizing.rpx(30) : 0
    readonly property real bottomGap: divided ? Sizing.rpx(30) : Sizing.rpx(36)

    signal played()
    signal wordTapped(string word)

    width: parent ? parent.width : 0
    implicitHeight: topGap + Math.max(column.height, playArea.height) + bottomGap

    Column {
        id: column
        y: item.topGap
        width: item.width - playArea.width
        spacing: Sizing.rpx(5)

        Text {
            objectName: "senseLabel"
            visible: item.label.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: item.label
            font.family: Theme.fontFamily
            font.pixelSize: item.big ? Sizing.rpx(40) : Sizing.rpx(30)
            lineHeight: item.big ? 1.75 : 1
            color: Theme.colors.brandOrange
        }
        WordElaborationColorText {
            objectName: "senseText"
            width: parent.width - Sizing.rpx(50)
            runs: item.sense ? item.sense.textList : null
            fontSize: item.big ? Sizing.rpx(56) : Sizing.rpx(32)
            fontWeight: Font.Medium
            lineHeight: item.big ? 1.25 : 0
            onWordTapped: function(word) { item.wordTapped(word) }
        }
        Text {
            objectName: "senseZh"
            visible: item.sense && item.sense.zh !== null && item.sense.zh !== undefined
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: visible ? item.sense.zh : ""
            font.family: Theme.fontFamily
            font.pixelSize: item.big ? (item.divided ? Sizing.rpx(38) : Sizing.rpx(42)) : Sizing.rpx(28)
            lineHeightMode: item.big ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: item.big ? Sizing.rpx(70) : 1
            color: Theme.colors.textSecondary
        }
        Text {
            objectName: "senseSource"
            visible: item.sense && item.sense.source !== null && item.sense.source !== undefined
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: visible ? item.sense.source : ""
            font.family: Theme.fontFamily
            font.pixelSize: item.big ? Sizing.rpx(38) : Sizing.rpx(28)
            lineHeight: item.big ? 1.8421 : 1
            color: Theme.colors.textHint
        }
    }
    Item {
        id: playArea
        objectName: "sensePlayArea"
        x: item.width - width
        y: item.topGap
        width: Sizing.rpx(80)
        height: icon.height + 2 * Sizing.rpx(10)

        WordElaborationPlayIcon {
            id: icon
            objectName: "sensePlayIcon"
            anchors.right: parent.right
            anchors.rightMargin: Sizing.rpx(10)
            y: Sizing.rpx(10)
            width: item.big ? Sizing.rpx(46) : Sizing.rpx(26)
            height: item.big ? Sizing.rpx(43) : Sizing.rpx(23)
            isPlaying: item.isPlaying
            tapEnabled: false
        }
        TapHandler { onTapped: item.played() }
    }
    Rectangle {
        objectName: "senseDivider"
        visible: item.divided
        anchors.bottom: parent.bottom
        width: parent.width
        // A thinner rule covers no pixel's centre at some positions and is
        // not drawn there.
        height: Math.max(0.5, 1 / Screen.devicePixelRatio)
        color: Theme.dividerColor
    }
}
