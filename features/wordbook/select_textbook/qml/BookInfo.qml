import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The texts of a book card, spread over its height: the name (bold), the
// description when there is one, and "单词数量：" when the book has words.
Item {
    id: info

    property var book: ({})

    readonly property string bookName: book && book.bookName ? book.bookName : ""
    readonly property string bookDesc: book && book.bookDesc ? book.bookDesc : ""
    readonly property int wordsNum: book && book.wordsNum > 0 ? book.wordsNum : 0
    readonly property real fontSize: Sizing.landscapeRpx(28)

    Column {
        anchors.fill: parent
        spacing: Math.max(0, (height - nameText.height - descText.height * (descText.visible ? 1 : 0)
                                - countText.height * (countText.visible ? 1 : 0))
                             / Math.max(1, (descText.visible ? 1 : 0) + (countText.visible ? 1 : 0)))

        Text {
            id: nameText
            objectName: "bookInfoName"
            width: parent.width
            text: info.bookName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: info.fontSize * 1.1
            font.weight: Font.Bold
        }
        Text {
            id: descText
            objectName: "bookInfoDesc"
            visible: info.bookDesc !== ""
            width: parent.width
            text: info.bookDesc
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textRegular
            font.family: Theme.fontFamily
            font.pixelSize: info.fontSize
        }
        Text {
            id: countText
            objectName: "bookInfoCount"
            visible: info.wordsNum > 0
            width: parent.width
            text: "单词数量：" + info.wordsNum
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: info.fontSize * 0.92
        }
    }
}
