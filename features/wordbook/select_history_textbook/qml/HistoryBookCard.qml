import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One book of the textbook history: the cover, the name (with the
// "learning" badge on the current book), the description and the learning
// progress. The whole card is the tap target.
Item {
    id: card
    objectName: "historyBookCard"

    property string bookName: ""
    property string bookDesc: ""
    property string bookCover: ""
    property int wordsNum: 0
    property int studyNum: 0
    property int masterNum: 0
    property bool isCurrent: false
    property var tapAction: null
    // Without the frame (the skeleton draws only the card's parts).
    property bool framed: true

    readonly property real coverWidth: Sizing.dw(84, 62, 84)
    readonly property real coverHeight: coverWidth * 4 / 3
    readonly property real padding: Sizing.dw(14, 10, 14)

    implicitHeight: coverHeight + 2 * padding

    Rectangle {
        anchors.fill: parent
        visible: card.framed
        radius: Sizing.dw(12, 8, 12)
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.borderLight
    }

    BookCover {
        id: cover
        x: card.padding
        y: card.padding
        width: card.coverWidth
        height: card.coverHeight
        coverUrl: card.bookCover
    }

    Column {
        anchors.left: cover.right
        anchors.leftMargin: card.padding
        anchors.right: parent.right
        anchors.rightMargin: card.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(8, 6, 8)

        Row {
            width: parent.width
            spacing: Sizing.dw(6, 4, 6)
            Text {
                objectName: "historyBookName"
                width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + parent.spacing : 0))
                text: card.bookName
                textFormat: Text.PlainText
                font.pixelSize: Sizing.dw(17, 15, 17)
                font.bold: true
                color: Theme.colors.textTitle
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppImage {
                id: badge
                objectName: "historyBookLearningBadge"
                visible: card.isCurrent
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/plan/learning.png"
                imageHeight: Sizing.dw(20, 16, 20)
            }
        }
        Text {
            objectName: "historyBookDesc"
            width: parent.width
            visible: card.bookDesc !== ""
            text: card.bookDesc
            textFormat: Text.PlainText
            font.pixelSize: Sizing.dw(14, 12, 14)
            color: Theme.colors.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        LineProgress {
            objectName: "historyBookProgress"
            width: parent.width
            total: card.wordsNum
            learned: card.studyNum
            mastered: card.masterNum
            fontSize: Sizing.dw(14, 12, 13)
        }
    }

    MouseArea {
        objectName: "historyBookCardTap"
        anchors.fill: parent
        visible: card.framed
        onClicked: if (typeof card.tapAction === "function") card.tapAction()
    }
}
