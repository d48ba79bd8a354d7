import QtQuick
import Movra.Shared.Widgets

// The vertical list of sentence cards that follows the sentence being
// played: when `currentIndex` changes it scrolls in 200 ms (ease-out cubic)
// so that the card at currentIndex + indexOffset (clamped) has its top at
// `alignment` of the viewport; moving forward with the list's end in view
// stays still; the first build does not scroll (SentenceListRules).
ListView {
    id: list
    objectName: "sentenceList"

    property int itemCount: 0
    // The card of an index: a Component whose `index` is set.
    property alias itemBuilder: list.delegate
    property int currentIndex: -1
    property real alignment: 0.01
    property int indexOffset: -1
    readonly property real viewportExtent: height

    property int _shownIndex: -1
    property bool _built: false

    model: itemCount
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    reuseItems: true

    function lastTrailingEdge() {
        const last = itemAtIndex(itemCount - 1)
        if (!last || height <= 0)
            return NaN
        return (last.y + last.height - contentY) / height
    }
    function atBottom() {
        return SentenceListRules.atBottom(height, itemCount, lastTrailingEdge(), bottomMargin)
    }
    // The content position that puts the top of `index` at `alignment`.
    function destinationOf(index) {
        const keep = contentY
        positionViewAtIndex(index, ListView.Beginning)
        let destination = contentY - alignment * height
        contentY = keep
        const lowest = originY - topMargin
        const highest = Math.max(lowest, originY + contentHeight + bottomMargin - height)
        return Math.max(lowest, Math.min(highest, destination))
    }
    function follow(oldIndex, newIndex) {
        const target = SentenceListRules.follow(oldIndex, newIndex, indexOffset, itemCount, atBottom())
        if (target < 0)
            return
        scroll.stop()
        scroll.to = destinationOf(target)
        scroll.from = contentY
        scroll.start()
    }

    onCurrentIndexChanged: {
        const previous = _shownIndex
        _shownIndex = currentIndex
        if (_built)
            follow(previous, currentIndex)
    }
    Component.onCompleted: {
        _shownIndex = currentIndex
        _built = true
    }

    NumberAnimation {
        id: scroll
        objectName: "sentenceListScroll"
        target: list
        property: "contentY"
        duration: 200
        easing.type: Easing.OutCubic
    }
}
