import QtQuick
import Movra.Shared.Widgets

// One tab per category (its typeName); nothing without categories. A new
// count of categories makes a new tab controller; the selected tab follows
// `selectedIndex`, clamped.
Item {
    id: tabs
    objectName: "searchCategoryTabs"

    property var list: []
    property int selectedIndex: 0
    signal tapped(int index)

    visible: list.length > 0
    height: visible ? 44 : 0

    Loader {
        id: holder
        anchors.fill: parent
        // Made again for each count.
        sourceComponent: tabs.list.length > 0 ? barComponent : null
        property int count: tabs.list.length
        onCountChanged: { sourceComponent = null; sourceComponent = tabs.list.length > 0 ? barComponent : null }
    }
    Component {
        id: barComponent
        CommonTabBar {
            objectName: "searchCategoryBar"
            tabs: tabs.list.map(function(entry) { return entry.typeName || "" })
            index: Math.max(0, Math.min(tabs.selectedIndex, tabs.list.length - 1))
            onTabTapped: function(index) { tabs.tapped(index) }
        }
    }
}
