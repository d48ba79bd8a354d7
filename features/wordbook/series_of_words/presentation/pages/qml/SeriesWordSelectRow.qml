import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One word to choose: the mark, then a card with the word on the left and
// its translations on the right (one a line), with an accent strip along
// its end edge. The whole row takes the tap.
Item {
    id: row

    property string wordName
    property var translations: []
    property bool selected: false
    property var tapAction: null
    // Under a skeleton: the card is a background, its parts the bones.
    property alias skeletonPlain: card.skeletonPlain

    implicitHeight: card.height + Sizing.rpx(20)

    SelectIcon {
        id: mark
        objectName: "seriesWordMark"
        x: Sizing.rpx(30)
        anchors.verticalCenter: card.verticalCenter
        selected: row.selected
    }
    DecoratedBox {
        id: card
        anchors.left: mark.right
        anchors.leftMargin: Sizing.rpx(20)
        anchors.right: parent.right
        anchors.rightMargin: Sizing.rpx(30)
        y: Sizing.rpx(10)
        height: Math.max(95, Math.max(word.implicitHeight, meanings.implicitHeight) + Sizing.rpx(32))
        radius: Sizing.rpx(16)
        color: Theme.colors.surface
        clip: true
        Row {
            id: halves
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            readonly property real half: (width - Sizing.rpx(12)) / 2
            EnText {
                id: word
                objectName: "seriesWordName"
                width: halves.half
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: row.wordName
                color: Theme.colors.textTitle
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(32), bold: true })
            }
            Rectangle {
                width: 1
                height: Math.max(word.implicitHeight, meanings.implicitHeight)
                color: Theme.dividerColor
            }
            Text {
                id: meanings
                objectName: "seriesWordTranslations"
                width: halves.half
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: Sizing.rpx(20)
                wrapMode: Text.WordWrap
                lineHeight: 1.4
                text: (row.translations || []).join("\n")
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(26)
            }
        }
        Rectangle {
            anchors.right: parent.right
            width: Sizing.rpx(8)
            height: parent.height
            color: Theme.primary
        }
    }
    TapHandler {
        onTapped: if (typeof row.tapAction === "function") row.tapAction()
    }
}
