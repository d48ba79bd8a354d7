import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One textbook passage: its picture (when picUrl is there, even empty),
// the coloured text, zh and videoNameZh, and the play icon at the right.
Item {
    id: item

    property var book: ({})
    property bool isPlaying: false
    property bool bigLineHeight: false
    readonly property bool big: Theme.bigWords
    readonly property bool hasPicture: book && book.picUrl !== null && book.picUrl !== undefined
    readonly property real pad: Sizing.rpx(30)

    signal played()
    signal wordTapped(string word)

    width: parent ? parent.width : 0
    implicitHeight: 2 * pad + Math.max(picture.height, column.height, playArea.height)

    AppImage {
        id: picture
        objectName: "bookPicture"
        visible: item.hasPicture
        x: item.pad
        y: item.pad
        width: visible ? Sizing.rpx(158) : 0
        height: visible ? Sizing.rpx(208) : 0
        imageWidth: width
        imageHeight: height
        fit: "cover"
        borderRadius: Sizing.rpx(20)
        url: item.hasPicture ? item.book.picUrl : ""
    }
    Column {
        id: column
        x: item.pad + (item.hasPicture ? picture.width + Sizing.rpx(20) : 0)
        y: item.pad
        width: item.width - x - item.pad - playArea.width

        WordElaborationColorText {
            objectName: "bookText"
            width: parent.width
            runs: item.book ? item.book.textList : null
            fontSize: item.big ? Sizing.rpx(48) : Sizing.rpx(32)
            lineHeight: item.big && item.bigLineHeight ? 1.4583 : 0
            onWordTapped: function(word) { item.wordTapped(word) }
        }
        Item {
            visible: zh.visible
            width: 1
            height: Sizing.rpx(8)
        }
        Text {
            id: zh
            objectName: "bookZh"
            visible: item.book && item.book.zh !== null && item.book.zh !== undefined
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: visible ? item.book.zh : ""
            font.family: Theme.fontFamily
            font.pixelSize: item.big ? Sizing.rpx(38) : Sizing.rpx(30)
            lineHeight: item.big && item.bigLineHeight ? 1.8421 : 1
            color: Theme.colors.textSecondary
        }
        Item {
            visible: zh.visible
            width: 1
            height: Sizing.rpx(18)
        }
        Text {
            objectName: "bookVideoName"
            visible: item.book && item.book.videoNameZh !== null && item.book.videoNameZh !== undefined
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: visible ? item.book.videoNameZh : ""
            font.family: Theme.fontFamily
            font.pixelSize: item.big ? Sizing.rpx(34) : Sizing.rpx(26)
            lineHeight: item.big && item.bigLineHeight ? 2.0588 : 1
            color: Theme.colors.textHint
        }
    }
    Item {
        id: playArea
        objectName: "bookPlayArea"
        x: item.width - item.pad - width
        y: item.pad
        width: icon.width + 2 * Sizing.rpx(10)
        height: icon.height + Sizing.rpx(15) + Sizing.rpx(10)

        WordElaborationPlayIcon {
            id: icon
            objectName: "bookPlayIcon"
            x: Sizing.rpx(10)
            y: Sizing.rpx(15)
            width: item.big ? Sizing.rpx(46) : Sizing.rpx(26)
            height: item.big ? Sizing.rpx(43) : Sizing.rpx(23)
            isPlaying: item.isPlaying
            tapEnabled: false
        }
        TapHandler { onTapped: item.played() }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.rgba(Theme.colors.textTitle.r, Theme.colors.textTitle.g, Theme.colors.textTitle.b, 26 / 255)
    }
}
