import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One chapter: its picture (the book cover when it has none), the name in
// up to two lines, the duration and the word count; a selected row has the
// highlight background; a tap anywhere runs tapAction.
Rectangle {
    id: item

    property string catalogueName
    property string mediaImage
    property string fallbackCover
    property string durationStr
    property int wordNum: 0
    property bool selected: false
    property var tapAction: null

    readonly property real pictureSize: Sizing.dw(72, 64)
    readonly property real padding: Sizing.dw(12, 10)

    height: pictureSize + 2 * padding
    color: selected ? Theme.colors.orangeTintBackground : "transparent"

    Rectangle {
        id: pictureBox
        x: Sizing.dw(16, 14)
        anchors.verticalCenter: parent.verticalCenter
        width: item.pictureSize
        height: item.pictureSize
        radius: Sizing.dw(8, 6)
        color: Theme.colors.placeholderGrey
        clip: true
        AppImage {
            objectName: "chapterPicture"
            anchors.fill: parent
            readonly property string address: item.mediaImage !== "" ? item.mediaImage : item.fallbackCover
            visible: address !== ""
            url: address
            imageWidth: item.pictureSize
            imageHeight: item.pictureSize
            fit: "cover"
            borderRadius: pictureBox.radius
        }
    }
    Column {
        anchors.left: pictureBox.right
        anchors.leftMargin: Sizing.dw(12, 10)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.dw(16, 14)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(8, 6)
        Text {
            width: parent.width
            text: item.catalogueName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(15, 14)
            font.weight: Font.DemiBold
        }
        Row {
            spacing: Sizing.dw(4, 3)
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/word-book/learn-sentences/time.png"
                imageWidth: Sizing.dw(14, 12)
                imageHeight: Sizing.dw(14, 12)
                fit: "contain"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.durationStr
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(12, 11)
            }
            Item { width: Sizing.dw(12, 10); height: 1 }
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/word-book/learn-sentences/word.png"
                imageWidth: Sizing.dw(14, 12)
                imageHeight: Sizing.dw(14, 12)
                fit: "contain"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.wordNum + "个单词"
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(12, 11)
            }
        }
    }
    TapHandler { onTapped: if (typeof item.tapAction === "function") item.tapAction() }
}
