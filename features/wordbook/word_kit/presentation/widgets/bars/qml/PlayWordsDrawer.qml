import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// A side drawer of the play list of words ({ name, id } items, labelled by name),
// 45 % of the screen width wide, titled "播放列表".
// Properties: items, selectedIndex, closeRoute. Signal selected(index),
// before closeRoute(index).
Rectangle {
    id: drawer
    objectName: "playWordsDrawer"

    property var items: []

    property int selectedIndex: -1
    property var closeRoute: null

    signal selected(int index)

    implicitWidth: Sizing.windowWidth * 0.45
    implicitHeight: Sizing.windowHeight
    color: Theme.colors.surface

    LeftPlayWordsList {
        anchors.fill: parent
        items: drawer.items
        labelOf: function(item) { return item && item.name !== undefined && item.name !== null ? item.name : "" }
        selectedIndex: drawer.selectedIndex
        title: "播放列表"
        showPlayIcon: true
        closeRoute: drawer.closeRoute
        onSelected: function(index) { drawer.selected(index) }
    }
}
