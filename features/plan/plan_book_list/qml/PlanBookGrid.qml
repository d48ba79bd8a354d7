import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The books of the plan book list: one column with separators on phones
// and tablets in portrait, two columns of PlanBookListItem.landscapeHeight
// in tablet landscape (cards apart). As tall as its rows (the list around it scrolls).
AdaptiveGrid {
    id: grid
    objectName: "planBookGrid"

    property int count: 0
    // A function of the index giving the row map ({name, desc, cover,
    // wordsNum, learned, mastered, isCurrent}).
    property var book: null
    // Functions of the index; null takes no taps.
    property var selectAction: null
    property var removeAction: null
    property Component coverPlaceholder: null
    property bool framed: true

    phoneColumns: 1
    portraitColumns: 1
    landscapeColumns: 2
    itemCount: count
    shrinkWrap: true
    leftInset: Sizing.dw(16, 12, 16)
    rightInset: Sizing.dw(16, 12, 16)
    topInset: Sizing.dw(12, 10, 12)
    bottomInset: Sizing.dw(12, 10, 12)
    mainAxisSpacing: columns === 1 ? 0 : Sizing.dw(12, 10, 12)
    crossAxisSpacing: Sizing.dw(12, 10, 12)
    // PlanBookListItem.landscapeHeight: its cover's height and padding.
    mainAxisExtent: Sizing.dw(84, 62, 84) * 4 / 3 + 2 * Sizing.dw(14, 10, 14)

    delegate: Component {
        PlanBookListItem {
            required property int index
            readonly property var row: typeof grid.book === "function" ? grid.book(index) || ({}) : ({})
            name: row.name || ""
            desc: row.desc || ""
            cover: row.cover || ""
            wordsNum: row.wordsNum || 0
            learned: row.learned || 0
            mastered: row.mastered || 0
            isCurrent: row.isCurrent === true
            listForm: grid.columns === 1
            separated: grid.columns === 1 && index < grid.count - 1
            coverPlaceholder: grid.coverPlaceholder
            framed: grid.framed
            selectAction: typeof grid.selectAction === "function" ? function() { grid.selectAction(index) } : null
            removeAction: typeof grid.removeAction === "function" ? function() { grid.removeAction(index) } : null
        }
    }
}
