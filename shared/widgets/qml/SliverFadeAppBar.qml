import QtQuick
import Movra.Core.Theme

// A header pinned over a scrolling page: an empty box of expandedHeight that
// moves up with the scroll, the bar's background (transparent until the page
// has scrolled more than fadeOffset, then solid at once) and the nav bar on
// top. Place it over `flickable`, at the flickable's top.
Item {
    id: header
    objectName: "sliverFadeAppBar"

    property Flickable flickable: null
    property Item navBar: null
    property real expandedHeight: navBar ? navBar.height : 0
    property real collapsedHeight: expandedHeight
    property real fadeOffset: 50
    property color solidColor: Theme.colors.surface
    readonly property real scrollOffset: flickable ? flickable.contentY - flickable.originY : 0
    readonly property real shrinkOffset: Math.max(0, Math.min(scrollOffset, expandedHeight - collapsedHeight))
    readonly property bool solid: scrollOffset > fadeOffset

    width: flickable ? flickable.width : implicitWidth
    height: Math.max(collapsedHeight, expandedHeight - shrinkOffset)

    Item {
        objectName: "sliverFadeSpacer"
        y: -header.shrinkOffset
        width: parent.width
        height: header.expandedHeight
    }
    Rectangle {
        objectName: "sliverFadeBackground"
        width: parent.width
        height: header.collapsedHeight
        color: header.solid ? header.solidColor : Theme.colors.transparent
    }
    Item {
        id: barHost
        width: parent.width
        height: header.navBar ? header.navBar.height : 0
    }

    function placeBar() {
        if (navBar === null)
            return
        navBar.parent = barHost
        navBar.width = Qt.binding(function() { return barHost.width })
    }
    onNavBarChanged: placeBar()
    Component.onCompleted: placeBar()
}
