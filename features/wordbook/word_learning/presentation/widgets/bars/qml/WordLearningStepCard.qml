import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The word card: the step selector on top, the pager of the step pages,
// the bottom actions, and the bottom navigation under the card.
// Phone and tablet portrait: one decorated card holding selector, pager and
// actions; the navigation stands under it. Tablet landscape: the card is
// plain, the first page (learn, which draws its own cards) stays
// undecorated and every other page stands on the card decoration, which
// moves with the pager; under the card one bar holds the actions (flex 3,
// or the whole bar without navigation) and the navigation (flex 7).
// The pager is the page's (it keeps its pages alive and reports swipes);
// the card places it and keeps it off stage while hidePages.
//   sideMarginPercent: real   left and right margin, % of the window width
//   header: Item              the step selector
//   pager: Item               a horizontal ListView or Flickable of pages
//   bottomActions: Item
//   bottomNav: Item           null: none
//   hidePages: bool
Item {
    id: card
    objectName: "wordLearningStepCard"

    property real sideMarginPercent: 0
    property Item header: null
    property Item pager: null
    property Item bottomActions: null
    property Item bottomNav: null
    property bool hidePages: false

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real sideMargin: Sizing.windowWidth * sideMarginPercent / 100
    readonly property bool hasNav: bottomNav !== null && bottomNav.visible
    readonly property real pageCount: pager && pager.count !== undefined ? pager.count : 5
    // How far the pager has moved, in pixels from its first page.
    readonly property real pagerOffset: pager && pager.contentX !== undefined
                                        ? pager.contentX - (pager.originX || 0) : 0

    function place(item, host) {
        if (item === null)
            return
        item.parent = host
        item.anchors.fill = host
    }
    function placeAll() {
        place(header, headerSlot)
        place(pager, pagerSlot)
        place(bottomActions, landscape ? barActionsSlot : actionsSlot)
        place(bottomNav, landscape ? barNavSlot : navSlot)
    }

    onHeaderChanged: place(header, headerSlot)
    onPagerChanged: place(pager, pagerSlot)
    onBottomActionsChanged: place(bottomActions, landscape ? barActionsSlot : actionsSlot)
    onBottomNavChanged: place(bottomNav, landscape ? barNavSlot : navSlot)
    onLandscapeChanged: placeAll()
    Component.onCompleted: placeAll()

    Column {
        id: column
        x: card.sideMargin
        width: card.width - 2 * card.sideMargin
        height: card.height

        Item {
            id: cardBox
            objectName: "wordCardBox"
            width: parent.width
            height: column.height - (card.landscape ? landscapeBar.height : navSlot.height)

            WordLearningCardDecoration {
                objectName: "cardDecoration"
                anchors.fill: parent
                visible: !card.landscape
            }
            Item {
                id: headerSlot
                objectName: "headerSlot"
                width: parent.width
                height: card.header ? card.header.implicitHeight : 0
            }
            Item {
                id: pageArea
                objectName: "pageArea"
                y: headerSlot.height
                width: parent.width
                height: parent.height - headerSlot.height - actionsSlot.height
                visible: !card.hidePages
                clip: true

                // Landscape: the decoration under pages 1 .. n-1, moving with them.
                Repeater {
                    model: card.landscape ? Math.max(0, card.pageCount - 1) : 0
                    WordLearningCardDecoration {
                        objectName: "pageDecoration" + (index + 1)
                        x: (index + 1) * pageArea.width - card.pagerOffset
                        width: pageArea.width
                        height: pageArea.height
                    }
                }
                Item {
                    id: pagerSlot
                    objectName: "pagerSlot"
                    anchors.fill: parent
                }
            }
            Item {
                id: actionsSlot
                objectName: "actionsSlot"
                y: parent.height - height
                width: parent.width
                height: !card.landscape && card.bottomActions ? card.bottomActions.implicitHeight : 0
            }
        }
        Item {
            id: navSlot
            objectName: "navSlot"
            width: parent.width
            height: !card.landscape && card.hasNav ? card.bottomNav.implicitHeight : 0
        }
        Item {
            id: landscapeBar
            objectName: "landscapeBottomBar"
            visible: card.landscape
            width: parent.width
            height: card.landscape ? Math.max(card.bottomActions ? card.bottomActions.implicitHeight : 0,
                                              card.hasNav ? card.bottomNav.implicitHeight : 0) : 0
            DecoratedBox {
                anchors.fill: parent
                color: Theme.gradients.bottomBarDecoration.color
                shadows: Theme.gradients.bottomBarDecoration.shadows
                skeletonPlain: true
            }
            Row {
                anchors.fill: parent
                Item {
                    id: barActionsSlot
                    objectName: "barActionsSlot"
                    width: card.hasNav ? parent.width * 3 / 10 : parent.width
                    height: parent.height
                }
                Item {
                    id: barNavSlot
                    objectName: "barNavSlot"
                    width: card.hasNav ? parent.width * 7 / 10 : 0
                    height: parent.height
                }
            }
        }
    }
}
