import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// Stands in for the word card until its view is in the module: the
// selector above the pager, the bottom actions and navigation below.
Item {
    id: card
    objectName: "wordLearningStepCard"

    property Item selector: null
    property Item pager: null
    property Item bottomActions: null
    property Item bottomNav: null
    property bool hidePages: false

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: Sizing.rpx(24)
        radius: Sizing.rpx(30)
        color: Theme.colors.white

        Item {
            id: selectorSlot
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: card.selector ? card.selector.height : 0
        }
        Item {
            id: pagerSlot
            anchors.top: selectorSlot.bottom
            anchors.bottom: actionsSlot.top
            anchors.left: parent.left
            anchors.right: parent.right
            clip: true
            opacity: card.hidePages ? 0 : 1
        }
        Item {
            id: actionsSlot
            anchors.bottom: navSlot.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: card.bottomActions ? card.bottomActions.height : 0
        }
        Item {
            id: navSlot
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: card.bottomNav ? card.bottomNav.height : 0
        }
    }

    function place(item, slot) {
        if (!item)
            return
        item.parent = slot
        item.x = 0
        item.y = 0
        item.width = Qt.binding(function() { return slot.width })
        if (slot === pagerSlot)
            item.height = Qt.binding(function() { return slot.height })
    }
    onSelectorChanged: place(selector, selectorSlot)
    onPagerChanged: place(pager, pagerSlot)
    onBottomActionsChanged: place(bottomActions, actionsSlot)
    onBottomNavChanged: place(bottomNav, navSlot)
    Component.onCompleted: {
        place(selector, selectorSlot)
        place(pager, pagerSlot)
        place(bottomActions, actionsSlot)
        place(bottomNav, navSlot)
    }
}
