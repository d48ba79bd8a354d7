import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// A side drawer of the unit list (`labelOf` gives each label),
// 60 % of the screen width wide, titled "单元列表".
// Properties: items, labelOf, selectedIndex, closeRoute. Signal selected(index),
// before closeRoute(index).
Rectangle {
    id: drawer
    objectName: "leftListDrawer"

    property var items: []
    property var labelOf: null
    property int selectedIndex: -1
    property var closeRoute: null

    signal selected(int index)

    implicitWidth: Sizing.windowWidth * 0.6
    implicitHeight: Sizing.windowHeight
    color: Theme.colors.surface

    LeftPlayWordsList {
        anchors.fill: parent
        items: drawer.items
        labelOf: drawer.labelOf
        selectedIndex: drawer.selectedIndex
        title: "单元列表"
        showPlayIcon: false
        closeRoute: drawer.closeRoute
        onSelected: function(index) { drawer.selected(index) }
    }
}
