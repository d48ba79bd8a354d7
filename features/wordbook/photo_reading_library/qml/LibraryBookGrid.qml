import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The books in one column on phones and two otherwise, as tall as its
// rows. Each cell shows its book through LibraryBookCell.
AdaptiveGrid {
    id: grid
    objectName: "libraryBookGrid"

    property var books: []
    property bool editMode: false
    // {startStudy, moveUp, rename, remove}: functions of the index.
    property var actions: ({})
    // A function (index, columns) giving a cell's entering slide start.
    property var slideStart: null
    property real horizontalInset: Sizing.dw(16, 12, 16)

    phoneColumns: 1
    portraitColumns: 2
    itemCount: books.length
    shrinkWrap: true
    leftInset: horizontalInset
    rightInset: horizontalInset
    topInset: 0
    bottomInset: Sizing.dw(16, 12, 16)
    mainAxisSpacing: Sizing.dw(12, 10, 12)
    crossAxisSpacing: Sizing.dw(12, 10, 12)
    mainAxisExtent: Sizing.dw(78, 64, 78) * 4 / 3 + 2 * Sizing.dw(12, 10, 12) + (editMode ? Sizing.dw(40, 34, 40) : 0)

    delegate: Component {
        LibraryBookCell {
            book: grid.books[index] || ({})
            editMode: grid.editMode
            actions: grid.actions
            startOffset: function() {
                return typeof grid.slideStart === "function" ? grid.slideStart(index, grid.columns) : Qt.point(0, 0)
            }
        }
    }
}
