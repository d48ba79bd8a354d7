import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The units of the candidate shown, one underlined tab each (the selected
// label bold and larger). The tab controller follows `tabs` and
// `currentIndex`: the same number of tabs moves it, another number makes a
// new one. Hidden without tabs. Signal tabChanged(index): a tap.
Item {
    id: tabsView
    objectName: "textbookRecognitionUnitTabs"

    property var tabs: []
    property int currentIndex: 0

    signal tabChanged(int index)

    readonly property int count: tabs ? tabs.length : 0
    readonly property alias controller: tabsState.controller

    visible: count > 0 && controller !== null
    implicitHeight: visible ? Sizing.dw(48, 40, 44) : 0

    SubsectionTabsState { id: tabsState }
    function rebuild() { tabsState.rebuild(tabs ? tabs.length : 0, currentIndex) }
    onTabsChanged: rebuild()
    onCurrentIndexChanged: rebuild()
    Component.onCompleted: rebuild()

    CommonTabBar {
        objectName: "recognitionUnitTabBar"
        anchors.fill: parent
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
