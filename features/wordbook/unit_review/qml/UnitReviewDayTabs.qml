import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The review days as underlined tabs, the selected one bold; empty space
// without days.
Item {
    id: dayTabs

    property var tabs: []
    property int currentIndex: 0

    signal tapped(int index)

    implicitWidth: bar.requiredWidth

    CommonTabBar {
        id: bar
        objectName: "unitReviewTabBar"
        anchors.fill: parent
        visible: dayTabs.tabs.length > 0
        appearance: "underline"
        tabs: dayTabs.tabs
        index: dayTabs.tabs.length > 0 ? Math.max(0, Math.min(dayTabs.currentIndex, dayTabs.tabs.length - 1)) : -1
        styles: TabLabelStyles {
            selected: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(17, 15, 17), weight: Font.Bold })
            unselected: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(15, 13, 15), weight: Font.Normal })
        }
        onTabTapped: index => dayTabs.tapped(index)
    }
}
