import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SelectTextbook

// The bottom sheet of one edition's books: a drag handle, the title with a
// short accent bar, then the book cards (the current one marked) or the
// empty state. A card tap is the page's book tap; the sheet stays open.
Item {
    id: sheet
    objectName: "bookSheet"

    property var page: null
    property int stageIndex: 0
    property int classifyIndex: 0
    property string title

    readonly property var books: page ? (page.catalogueRevision, page.booksOf(stageIndex, classifyIndex)) : []
    readonly property real inset: Sizing.landscapeRpx(30)

    anchors.fill: parent

    Rectangle {
        id: panel
        objectName: "bookSheetPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(sheet.height * 0.75,
                         head.height + list.contentHeight + sheet.inset + WindowInsets.bottomSafeHeight)
        color: Theme.colors.sheetBackground
        radius: Sizing.landscapeRpx(28)

        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        MouseArea { anchors.fill: parent }

        Column {
            id: head
            width: parent.width
            topPadding: Sizing.landscapeRpx(16)
            bottomPadding: Sizing.landscapeRpx(20)
            spacing: Sizing.landscapeRpx(20)
            Rectangle {
                objectName: "bookSheetHandle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.landscapeRpx(72)
                height: Sizing.landscapeRpx(8)
                radius: height / 2
                color: Theme.colors.lineGrey
            }
            SheetTitleRow {
                x: sheet.inset
                title: sheet.title
            }
        }
        ListView {
            id: list
            objectName: "bookSheetList"
            anchors.top: head.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: WindowInsets.bottomSafeHeight
            clip: true
            spacing: Sizing.landscapeRpx(24)
            model: sheet.books.length
            delegate: Item {
                width: list.width
                height: card.height
                BookCard {
                    id: card
                    objectName: "sheetBookCard" + index
                    x: sheet.inset
                    width: parent.width - 2 * sheet.inset
                    height: implicitHeight
                    book: sheet.books[index]
                    isCurrent: sheet.page !== null && book.autoId === sheet.page.selectAutoId
                    onTapped: sheet.page.tapBook(sheet.stageIndex, sheet.classifyIndex, index)
                }
            }
            footer: Item {
                width: list.width
                height: sheet.books.length === 0 ? empty.implicitHeight : sheet.inset
                EmptyState {
                    id: empty
                    visible: sheet.books.length === 0
                    width: parent.width
                }
            }
        }
    }
}
