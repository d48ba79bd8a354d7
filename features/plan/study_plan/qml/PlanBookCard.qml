import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The plan book: its cover (when it has one), name, description and the
// learned and mastered counts over the book's words. No tap action.
Rectangle {
    id: card
    objectName: "planBookCard"

    property string name
    property string desc
    property string cover
    property int total: 0
    property int learned: 0
    property int mastered: 0
    readonly property real pad: Sizing.dw(14, 10, 14)

    implicitHeight: Math.max(coverBox.height, info.implicitHeight) + 2 * pad
    radius: Sizing.dw(12, 10, 12)
    color: Theme.colors.cardFillGrey

    AppImage {
        id: coverBox
        visible: card.cover !== ""
        x: card.pad
        y: card.pad
        width: visible ? Sizing.dw(72, 60, 72) : 0
        height: visible ? Sizing.dw(96, 80, 96) : 0
        url: card.cover
        imageWidth: width
        imageHeight: height
        fit: "cover"
        borderRadius: Sizing.dw(6, 4, 6)
    }
    Column {
        id: info
        anchors.left: coverBox.right
        anchors.leftMargin: card.pad
        anchors.right: parent.right
        anchors.rightMargin: card.pad
        y: card.pad
        spacing: Sizing.dw(6, 4, 6)
        EnText {
            objectName: "planBookName"
            visible: card.name !== ""
            width: parent.width
            text: card.name
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(18, 16, 18), weight: Font.Bold })
            color: Theme.colors.textTitle
            elide: Text.ElideRight
        }
        Text {
            objectName: "planBookDesc"
            visible: card.desc !== ""
            width: parent.width
            text: card.desc
            textFormat: Text.PlainText
            font.pixelSize: Sizing.dw(14, 12, 14)
            color: Theme.colors.textSecondary
            elide: Text.ElideRight
        }
        LineProgress {
            width: parent.width
            total: card.total
            learned: card.learned
            mastered: card.mastered
            fontSize: Sizing.dw(12, 11, 12)
        }
    }
}
