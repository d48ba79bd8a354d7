import QtQuick
import Movra.Shared.Widgets

// The pages of a tab bar, one per tab, following `controller`: a swipe
// selects the page's tab, a new index scrolls to its page.
ListView {
    id: pages
    objectName: "commonTabPageView"

    property TabController controller: null

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    highlightMoveDuration: controller && controller.animated ? 250 : 0
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    currentIndex: controller ? controller.index : 0
    onCurrentIndexChanged: if (controller && controller.index !== currentIndex) controller.select(currentIndex)
}
