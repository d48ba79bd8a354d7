import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.SelectTextbook

// The content of one tab: the edition chips (none for an own-books stage)
// above the book cards of the selected edition, or the empty state. Every
// tab reads the same selected edition; a book tap reports the stage, the
// edition (-1 for own books) and the book's index.
ListView {
    id: catalog
    objectName: "selectTextbookCatalog" + stageIndex

    property var page: null
    property int stageIndex: 0

    readonly property var stage: page ? (page.catalogueRevision, page.stageAt(stageIndex)) : ({})
    readonly property bool ownBooks: stage.ownBooks === true
    readonly property int classifyIndex: ownBooks ? -1 : page ? page.activeIndex : 0
    readonly property var books: page ? (page.catalogueRevision, page.booksOf(stageIndex, classifyIndex)) : []
    readonly property int activeIndex: page ? page.activeIndex : 0
    readonly property real selectAutoId: page ? page.selectAutoId : -1
    readonly property real inset: Sizing.landscapeRpx(30)

    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    spacing: Sizing.landscapeRpx(24)
    model: books.length

    header: Item {
        width: catalog.width
        height: chips.visible ? chips.height + 2 * catalog.inset : catalog.inset
        FilterGrid {
            id: chips
            x: catalog.inset
            y: catalog.inset
            width: parent.width - 2 * catalog.inset
            height: implicitHeight
            visible: !catalog.ownBooks && editions.length > 0
            editions: catalog.ownBooks ? [] : (catalog.stage.editions || [])
            selectedIndex: catalog.activeIndex
            chipPrefix: "filterChip_" + catalog.stageIndex + "_"
            onChipTapped: (index) => catalog.page.tapEdition(index)
        }
    }
    // The card is the delegate itself: a vertical list sets only its y.
    delegate: BookCard {
        objectName: "bookCard_" + catalog.stageIndex + "_" + index
        x: catalog.inset
        width: catalog.width - 2 * catalog.inset
        height: implicitHeight
        book: catalog.books[index]
        isCurrent: book.autoId === catalog.selectAutoId
        onTapped: catalog.page.tapBook(catalog.stageIndex, catalog.classifyIndex, index)
    }
    footer: Item {
        width: catalog.width
        height: catalog.books.length === 0 ? empty.implicitHeight : catalog.inset
        EmptyState {
            id: empty
            visible: catalog.books.length === 0
            width: parent.width
        }
    }
}
