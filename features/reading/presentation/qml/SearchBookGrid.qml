import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoImage

// Book cards in columns: cover, name (bold, one line) and description (two
// lines). `bookAction` gets the index.
GridView {
    id: grid

    property var books: []
    property int columns: 1
    property var bookAction: null

    clip: true
    cellWidth: width / columns
    cellHeight: 110
    model: books
    delegate: Item {
        required property var modelData
        required property int index
        width: grid.cellWidth
        height: grid.cellHeight
        SearchBookItem {
            anchors.fill: parent
            anchors.margins: 8
            book: modelData
            tapAction: function() { if (typeof grid.bookAction === "function") grid.bookAction(index) }
        }
    }
}
