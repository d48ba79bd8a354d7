import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One article: the cover, the English and the Chinese title, the creation
// time in a chip when there is one, and the theme's tag in the colour pair
// of its index. A tap opens the article.
DecoratedBox {
    id: card

    // A row of the page's articles.
    property var entry: ({})
    property var tapAction: null
    // The four tag colour pairs (background, text), by theme modulo 4.
    readonly property var tagColors: [
        [Theme.colors.orangePale, Theme.colors.brandOrangeDeep],
        ["#E3F2FF", Theme.colors.linkBlue],
        ["#E2F7EA", Theme.colors.successGreen],
        ["#EEE9FF", Theme.colors.accentExtra1]
    ]
    readonly property var tagPair: tagColors[entry.tagIndex || 0]

    radius: Sizing.rpx(24)
    color: Theme.colors.surface
    shadows: [{ color: Qt.rgba(0, 0, 0, 12 / 255), offset: Qt.point(0, 2), blur: 8, spread: 0 }]

    AppImage {
        id: cover
        objectName: "seriesCardCover"
        x: Sizing.rpx(16)
        anchors.verticalCenter: parent.verticalCenter
        url: card.entry.articleImage || ""
        imageWidth: Sizing.rpx(275)
        imageHeight: Sizing.rpx(190)
        fit: "cover"
        borderRadius: Sizing.rpx(16)
        placeholder: Component {
            AppImage {
                asset: "assets/image/word-book/text_loading.png"
                imageWidth: Sizing.rpx(275)
                imageHeight: Sizing.rpx(190)
                fit: "cover"
                borderRadius: Sizing.rpx(16)
            }
        }
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: Sizing.rpx(20)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(88)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.rpx(10)
        EnText {
            objectName: "seriesCardTitleEn"
            width: parent.width
            text: card.entry.titleEn || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textTitle
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(30), bold: true })
        }
        Text {
            objectName: "seriesCardTitleCn"
            width: parent.width
            text: card.entry.titleCn || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(26)
        }
        // 30 rpx under the Chinese title (the column's 10 and 20 more).
        Item {
            visible: !!card.entry.createTimeStr
            width: timeChip.width
            height: timeChip.height + Sizing.rpx(20)
            Rectangle {
                id: timeChip
                objectName: "seriesCardTime"
                y: Sizing.rpx(20)
                width: Math.min(card.width, Sizing.rpx(332))
                height: Sizing.rpx(52)
                radius: height / 2
                color: Theme.colors.cardFillGrey
                Row {
                    x: Sizing.rpx(12)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.rpx(8)
                    AppImage {
                        anchors.verticalCenter: parent.verticalCenter
                        asset: "assets/image/word-book/series-of-words/time-icon.png"
                        imageWidth: Sizing.rpx(40)
                        imageHeight: Sizing.rpx(40)
                        fit: "contain"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.entry.createTimeStr || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.textHint
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(22)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "seriesCardTag"
        visible: !!card.entry.themeDesc
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: Sizing.rpx(14)
        width: tagText.implicitWidth + Sizing.rpx(24)
        height: Sizing.rpx(40)
        radius: Sizing.rpx(20)
        color: card.tagPair[0]
        Text {
            id: tagText
            anchors.centerIn: parent
            text: card.entry.themeDesc || ""
            textFormat: Text.PlainText
            color: card.tagPair[1]
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(22)
        }
    }
    TapHandler {
        onTapped: if (typeof card.tapAction === "function") card.tapAction()
    }
}
