import QtQuick

// The horizontal pager of the five steps. Every page stays alive while the
// others are shown. `page` is where the pager stands (0 .. 4); jumpTo()
// moves without animation; only a swipe of the pupil reports pageSwiped.
ListView {
    id: pager
    objectName: "wordLearningStepPager"

    readonly property real page: width > 0 ? (contentX - originX) / width : 0
    signal pageSwiped(int index)

    function jumpTo(index) {
        positionViewAtIndex(index, ListView.Beginning)
        currentIndex = index
    }

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: 0
    preferredHighlightEnd: width
    highlightMoveDuration: 0
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: Math.max(0, width * 5)
    reuseItems: false
    clip: true
    model: 5
    onMovementEnded: pager.pageSwiped(currentIndex)
}
