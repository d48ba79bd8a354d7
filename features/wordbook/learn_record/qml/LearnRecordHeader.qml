import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets

// The navigation bar (the tab strip as its title in tablet landscape, else
// the book name with the strip under it, 44 high), then "共N词" with the
// cover switch.
Column {
    id: header
    objectName: "learnRecordHeader"

    property string title: ""
    property real inset: 0
    property var tabs: []
    property int wordsTotal: 0
    property int coverIndex: 0
    property TabController tabController: null
    signal tabTapped(int index)
    signal coverSelected(int index)

    readonly property bool tabsInBar: Sizing.isPadLandscape

    CommonNavBar {
        width: header.width
        title: header.tabsInBar ? "" : header.title
        centerView: header.tabsInBar ? barTabs : null
        LearnRecordTabs {
            id: barTabs
            objectName: "learnRecordBarTabs"
            visible: header.tabsInBar && controller !== null && titles.length > 0
            width: header.width * 0.6
            height: 44
            titles: header.tabs
            controller: header.tabController
            onTabTapped: function(index) { header.tabTapped(index) }
        }
    }
    LearnRecordTabs {
        visible: !header.tabsInBar && controller !== null && titles.length > 0
        width: header.width
        height: visible ? 44 : 0
        titles: header.tabs
        controller: header.tabController
        onTabTapped: function(index) { header.tabTapped(index) }
    }
    TopOperateBar {
        objectName: "learnRecordOperateBar"
        width: header.width
        title: "共" + header.wordsTotal + "词"
        horizontalPadding: header.inset
        verticalPadding: Sizing.dw(8, 6, 8)
        coverIndex: header.coverIndex
        onCoverSelected: function(index) { header.coverSelected(index) }
    }
}
