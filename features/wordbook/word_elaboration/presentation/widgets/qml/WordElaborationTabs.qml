import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The page's tab bar over its sections: 80 rpx with 20 rpx below; the labels
// stand at their own widths from the cards' edge, also where all of them fit.
Item {
    id: tabsView

    property var tabs: []
    property TabController controller: null
    property real sideInset: 0
    readonly property real labelPadding: Math.min(Sizing.rpx(22), sideInset)

    signal tapped(int index)

    implicitHeight: Sizing.rpx(80) + Sizing.rpx(20)

    CommonTabBar {
        objectName: "elaborationTabBar"
        width: parent.width
        height: Sizing.rpx(80)
        appearance: "underline"
        forceScrollable: true
        controller: tabsView.controller
        tabs: tabsView.tabs.map(tab => tab.title)
        labelInset: tabsView.labelPadding
        barInsetLeft: tabsView.sideInset - tabsView.labelPadding
        barInsetRight: tabsView.sideInset - tabsView.labelPadding
        indicatorColor: Theme.primary
        indicatorHeight: 3
        indicatorRadius: 2
        styles: TabLabelStyles {
            selected: Qt.font({ family: Theme.fontFamily, weight: Font.Bold,
                                pixelSize: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(30) })
            unselected: Qt.font({ family: Theme.fontFamily, weight: Font.Normal,
                                  pixelSize: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(30) })
        }
        onTabTapped: function(index) { tabsView.tapped(index) }
    }
}
