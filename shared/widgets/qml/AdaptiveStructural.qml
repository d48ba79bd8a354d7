import QtQuick
import Movra.Core.Sizing

// One of three page structures by the window layout mode; tablet landscape
// uses the portrait structure when it has none of its own. The structure is
// built anew when the mode changes.
Item {
    id: structural

    property Component phone: null
    property Component portrait: null
    property Component landscape: null
    // 0 phone, 1 tablet portrait, 2 tablet landscape.
    property int layoutMode: Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0

    readonly property Item item: loader.item
    readonly property alias transition: transition

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    AdaptiveOrientationTransition {
        id: transition
        anchors.fill: parent
        mode: structural.layoutMode

        Loader {
            id: loader
            anchors.fill: parent
            sourceComponent: structural.layoutMode === 0 ? structural.phone
                             : structural.layoutMode === 2 && structural.landscape ? structural.landscape
                             : structural.portrait
        }
    }
}
