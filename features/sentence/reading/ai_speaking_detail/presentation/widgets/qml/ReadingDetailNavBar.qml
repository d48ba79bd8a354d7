import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Sentence.AiSpeakingDetail

// The navigation bar of a reading detail page: the back arrow, a strip of
// the tabs' labels in the centre (regular weight, one line each) and the
// trailing actions. The strip is as wide as its widest label allows, at most
// the window less 112; the bar is at least 48 high. `tabs` are {id, label}.
CommonNavBar {
    id: nav
    objectName: "readingDetailNavBar"

    property var tabs: []
    property int selectedIndex: 0
    // Called with the tapped position.
    property var tabTapAction: null
    // NaN: 34 and 36 landscape rpx.
    property real unselectedLabelSize: NaN
    property real selectedLabelSize: NaN
    // NaN: none given.
    property real givenHeight: NaN

    readonly property real labelPadding: Sizing.isPad ? Sizing.rpx(ReadingDetailNavMetrics.wideLabelPadding)
                                                      : Sizing.rpx(ReadingDetailNavMetrics.phoneLabelPadding)
    readonly property var labels: tabs.map(function(tab) { return tab.label || "" })
    readonly property font selectedFont: Qt.font({ family: Theme.fontFamily, weight: Font.Normal,
        pixelSize: Math.max(1, Math.round(isNaN(selectedLabelSize) ? Sizing.landscapeRpx(36) : selectedLabelSize)) })
    readonly property font unselectedFont: Qt.font({ family: Theme.fontFamily, weight: Font.Normal,
        pixelSize: Math.max(1, Math.round(isNaN(unselectedLabelSize) ? Sizing.landscapeRpx(34) : unselectedLabelSize)) })
    readonly property real tabsWidth: ReadingDetailNavMetrics.tabsWidth(labels, selectedFont, unselectedFont,
                                                                        labelPadding, Sizing.windowWidth)

    barHeight: ReadingDetailNavMetrics.barHeight(isNaN(givenHeight) ? 0 : givenHeight)
    centerView: CommonTabBar {
        objectName: "readingDetailTabs"
        width: nav.tabsWidth
        height: 40
        appearance: "underline"
        tabs: nav.labels
        index: nav.tabs.length > 0 ? Math.max(0, Math.min(nav.selectedIndex, nav.tabs.length - 1)) : -1
        labelInset: nav.labelPadding + 1
        styles: TabLabelStyles {
            selected: nav.selectedFont
            unselected: nav.unselectedFont
        }
        onTabTapped: function(index) { if (nav.tabTapAction) nav.tabTapAction(index) }
    }
}
