import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The selection's bottom bar while the words load: its buttons as skeleton
// bones. Takes no taps.
Item {
    id: skeleton
    objectName: "selectionBottomBarSkeleton"

    implicitWidth: Sizing.windowWidth
    implicitHeight: bar.implicitHeight

    ContentSkeleton {
        anchors.fill: parent
        SelectionBottomBar {
            id: bar
            width: skeleton.width
        }
    }
    MouseArea { anchors.fill: parent }
}
