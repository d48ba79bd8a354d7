import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordElaboration

// "考频": the server's exam tabs over their content. The tab controller is
// replaced only when the tab count changes; every tab tap stops the page's
// sound. Nothing at all without tabs.
WordElaborationCard {
    id: section

    property var wordExam: ({})
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null
    readonly property var tabList: wordExam && wordExam.tabList ? wordExam.tabList : []
    readonly property int selectedTab: examTabs.controller ? examTabs.controller.index : 0

    visible: tabList.length > 0

    ElaborationTabSync {
        id: examTabs
        count: section.tabList.length
    }

    WordElaborationSectionTitle { text: "考频"; colorName: "orange" }
    Item {
        width: parent.width
        height: Sizing.rpx(30) + bar.height + Sizing.rpx(30)

        Rectangle {
            id: bar
            y: Sizing.rpx(30)
            width: parent.width
            height: Sizing.rpx(80)
            color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 26 / 255)

            CommonTabBar {
                objectName: "examTabBar"
                anchors.fill: parent
                anchors.topMargin: Sizing.rpx(10)
                anchors.bottomMargin: Sizing.rpx(10)
                appearance: "underline"
                controller: examTabs.controller
                labelInset: Sizing.rpx(22)
                indicatorColor: Theme.colors.brandOrange
                indicatorHeight: 3
                tabs: section.tabList.map(tab => tab.name || "")
                styles: TabLabelStyles {
                    selected: Qt.font({ family: Theme.fontFamily, weight: Font.DemiBold,
                                        pixelSize: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(25) })
                    unselected: Qt.font({ family: Theme.fontFamily, weight: Font.Normal,
                                          pixelSize: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(25) })
                }
                onTabTapped: function(index) { section.page.stop() }
            }
        }
    }
    WordElaborationExamContent {
        objectName: "examContent"
        width: parent.width
        wordExam: section.wordExam
        tabIndex: section.selectedTab
        playingType: section.playingType
        playingIndex: section.playingIndex
        page: section.page
    }
}
