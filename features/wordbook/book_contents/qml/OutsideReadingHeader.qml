import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The header of an outside-reading book: compact cover, the name on one
// line, the chapter tag when the count is known and up to three lines of
// description.
HeaderShell {
    id: header
    objectName: "outsideReadingHeader"

    property string coverUrl
    property string name
    property var chapterNum: null
    property string description

    gap: Sizing.dw(12, 10)
    outerPadding: Sizing.dw(14, 12)
    cover: BookCoverView { compact: true; coverUrl: header.coverUrl }

    BookNameText { name: header.name }
    Item { width: 1; height: Sizing.dw(6, 5); visible: chapterTag.visible }
    Rectangle {
        id: chapterTag
        objectName: "chapterTag"
        visible: header.chapterNum !== null && header.chapterNum !== undefined
        width: tagText.implicitWidth + 2 * Sizing.dw(8, 6)
        height: Sizing.dw(22, 20)
        radius: height / 2
        color: Theme.colors.orangeTintBackground
        Text {
            id: tagText
            anchors.centerIn: parent
            text: "期数:" + header.chapterNum + "篇"
            color: Theme.colors.brandOrange
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(12, 11)
        }
    }
    Item { width: 1; height: Sizing.dw(6, 5); visible: header.description !== "" }
    Text {
        objectName: "outsideReadingDescription"
        visible: header.description !== ""
        width: parent.width
        text: header.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(13, 12)
    }
}
