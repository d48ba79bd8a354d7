import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The word drawer: 70 % of the window wide (240 to 400), titled "播放列表",
// one row per word; the current one filled with the accent and its play
// icon. A tap closes the drawer and reports selected(index).
//   items ([{ name, id }]), currentIndex, closeRoute
Rectangle {
    id: drawer
    objectName: "fastLearningLeftDrawer"

    property var items: []
    property int currentIndex: 0
    property var closeRoute: null

    signal selected(int index)

    implicitWidth: Math.max(240, Math.min(400, Sizing.windowWidth * 0.7))
    implicitHeight: Sizing.windowHeight
    color: Theme.colors.surface

    LeftPlayWordsList {
        anchors.fill: parent
        items: drawer.items
        selectedIndex: drawer.currentIndex
        title: "播放列表"
        showPlayIcon: true
        closeRoute: drawer.closeRoute
        onSelected: function(index) { drawer.selected(index) }
    }
}
