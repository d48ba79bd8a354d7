import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The units of the book, one underlined tab each, the shown one selected.
// Without units the strip keeps its height and stays empty. Signal
// tabChanged(index): a tap.
Item {
    id: tabsView
    objectName: "unitStudyCourseTabs"

    property var tabs: []
    property int currentIndex: 0

    signal tabChanged(int index)

    readonly property int count: tabs ? tabs.length : 0
    readonly property alias controller: tabsState.controller

    implicitHeight: Sizing.dw(48, 40, 44)

    SubsectionTabsState { id: tabsState }
    function rebuild() { tabsState.rebuild(tabs ? tabs.length : 0, currentIndex) }
    onTabsChanged: rebuild()
    onCurrentIndexChanged: rebuild()
    Component.onCompleted: rebuild()

    CommonTabBar {
        objectName: "unitStudyCourseTabBar"
        anchors.fill: parent
        visible: tabsView.count > 0 && tabsView.controller !== null
        appearance: "underline"
        controller: tabsView.controller
        tabs: tabsView.tabs
        styles: TabLabelStyles {
            selected: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(17, 15, 17), weight: Font.Bold })
            unselected: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(15, 13, 15), weight: Font.Normal })
        }
        onTabTapped: function(index) { tabsView.tabChanged(index) }
    }
}
