import QtQuick
import Movra.Core.Sizing

// The panel's books: 5 columns in tablet landscape, 3 otherwise; it does not
// scroll (the tab's list does). Nothing for an empty list.
Item {
    id: grid
    objectName: "readingBookGrid"

    property var books: []
    property bool volumeName: false
    property var bookAction: null

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property int columns: landscape ? 5 : 3
    readonly property real hGap: Sizing.isPhonePortrait ? Sizing.rpx(20) : Sizing.rpx(16)
    readonly property real vGap: Sizing.isPhonePortrait ? Sizing.rpx(11) : (landscape ? Sizing.rpx(10) : Sizing.rpx(12))
    readonly property real cellWidth: width / columns
    readonly property real titleHeight: Sizing.rpx(64)
    // A 150 : 210 cover at the item's width, with the title strip under it
    // in tablet landscape.
    readonly property real itemHeight: (cellWidth - 2 * hGap) * 210 / 150 + (landscape ? titleHeight : 0)
    readonly property int rows: Math.ceil(books.length / columns)

    height: rows > 0 ? rows * (itemHeight + 2 * vGap) - 2 * vGap : 0

    Repeater {
        model: grid.books
        ReadingBookItem {
            required property var modelData
            required property int index
            x: (index % grid.columns) * grid.cellWidth + grid.hGap
            y: Math.floor(index / grid.columns) * (grid.itemHeight + 2 * grid.vGap)
            width: grid.cellWidth - 2 * grid.hGap
            height: grid.itemHeight
            book: modelData
            volumeName: grid.volumeName
            landscape: grid.landscape
            titleHeight: grid.titleHeight
            tapAction: function() { if (typeof grid.bookAction === "function") grid.bookAction(modelData) }
        }
    }
}
