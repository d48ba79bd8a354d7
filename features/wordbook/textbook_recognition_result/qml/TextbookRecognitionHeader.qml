import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The candidate shown: its cover on the left; its type line, name and
// word count on the right.
Item {
    id: header
    objectName: "textbookRecognitionHeader"

    property string typeName: ""
    property string bookName: ""
    property string bookCover: ""
    property int wordsNum: 0

    readonly property real padding: Sizing.dw(16, 12, 16)
    readonly property real coverWidth: Sizing.dw(96, 72, 84)

    implicitHeight: coverWidth * 4 / 3 + 2 * padding

    BookCover {
        id: cover
        x: header.padding
        y: header.padding
        width: header.coverWidth
        height: header.coverWidth * 4 / 3
        coverUrl: header.bookCover
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: header.padding
        anchors.right: parent.right
        anchors.rightMargin: header.padding
        anchors.verticalCenter: cover.verticalCenter
        spacing: Sizing.dw(10, 8, 10)

        Text {
            objectName: "recognitionTypeName"
            width: parent.width
            text: header.typeName
            textFormat: Text.PlainText
            font.pixelSize: Sizing.dw(15, 13, 15)
            color: Theme.colors.textSecondary
            elide: Text.ElideRight
        }
        EnText {
            objectName: "recognitionBookName"
            width: parent.width
            text: header.bookName
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(20, 17, 20), weight: Font.Bold })
            color: Theme.colors.textTitle
            elide: Text.ElideRight
        }
        Text {
            objectName: "recognitionWordsNum"
            text: "词数：" + header.wordsNum
            font.pixelSize: Sizing.dw(15, 13, 15)
            color: Theme.colors.textRegular
        }
    }
}
