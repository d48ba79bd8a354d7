import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// "词数：" with the total, the cover switch and the status filter menu, tall
// enough for every status.
TopOperateBar {
    id: toolbar
    objectName: "unitStudyToolbar"

    property int wordsTotal: 0

    title: "词数：" + wordsTotal
    horizontalPadding: Sizing.dw(16, 12, 16)
    verticalPadding: Sizing.dw(8, 6, 8)
    filter: filterItems && filterItems.length > 0 ? statusMenu : null

    Component {
        id: statusMenu
        WordSelectMenu {
            triggerStyle: "capsule"
            items: toolbar.filterItems
            selectedIndex: toolbar.filterIndex
            // The picture's top band, then one row per status.
            dropdownHeight: Sizing.rpx(40) + items.length * itemHeight
            onChanged: function(index) { toolbar.filterSelected(index) }
        }
    }
}
