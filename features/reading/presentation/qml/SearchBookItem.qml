import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoImage

// A book card: the cover (a plain block without one), the name (bold, one
// line) and the description (two lines); a third line when given.
Rectangle {
    id: card
    objectName: skeleton ? "courseBookPlaceholder" : "courseBookItem"

    property var book: ({})
    property bool skeleton: false
    property string thirdLine: ""
    property var tapAction: null

    radius: 10
    color: Theme.colors.surface

    Rectangle {
        id: cover
        x: 8
        y: 8
        width: (parent.height - 16) * 0.75
        height: parent.height - 16
        radius: 6
        color: Theme.colors.skeletonGrey
        AppImage {
            anchors.fill: parent
            visible: !card.skeleton && (card.book.bookCover || "") !== ""
            url: card.skeleton ? "" : (card.book.bookCover || "")
            imageWidth: width
            imageHeight: height
            fit: "cover"
            borderRadius: 6
        }
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "courseBookName"
            width: parent.width
            text: card.book.bookName || ""
            font.bold: true
            font.pixelSize: 15
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textPrimary
        }
        Text {
            width: parent.width
            text: card.book.bookDesc || ""
            font.pixelSize: 12
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            color: Theme.colors.textHint
        }
        Text {
            visible: card.thirdLine !== ""
            text: card.thirdLine
            font.pixelSize: 12
            color: Theme.colors.brandOrange
        }
    }
    TapHandler { onTapped: if (typeof card.tapAction === "function") card.tapAction() }
}
