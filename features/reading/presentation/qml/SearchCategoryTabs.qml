import QtQuick
import Movra.Shared.Widgets

// One tab per category (its typeName); nothing without categories. The
// bar's own controller is made anew for each count of categories; the
// selected tab follows `selectedIndex`, clamped.
Item {
    id: categoryTabs
    objectName: "searchCategoryTabs"

    property var list: []
    property int selectedIndex: 0
    signal tapped(int index)

    visible: list.length > 0
    height: visible ? 44 : 0

    CommonTabBar {
        objectName: "searchCategoryBar"
        anchors.fill: parent
        tabs: categoryTabs.list.map(function(entry) { return entry.typeName || "" })
        index: Math.max(0, Math.min(categoryTabs.selectedIndex, categoryTabs.list.length - 1))
        onTabTapped: function(index) { categoryTabs.tapped(index) }
    }
}
