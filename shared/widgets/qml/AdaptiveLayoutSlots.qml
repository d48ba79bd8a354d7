import QtQuick
import Movra.Core.Sizing

// Named parts of a page arranged differently per window layout mode, each
// part keeping its state: `slots` maps a key to the part's Component, and
// `layout` is the arrangement, in which AdaptiveSlot { key: "..." } marks
// where a part goes. Each part is made once and moved between arrangements,
// never made again, while its key stays in `slots`; a key that leaves
// `slots` takes its part with it.
Item {
    id: slotsView

    property var slots: ({})
    property Component layout: null
    // 0 phone, 1 tablet portrait, 2 tablet landscape.
    property int layoutMode: Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0

    readonly property bool adaptiveLayoutSlots: true
    readonly property Item arrangement: loader.item

    property var parts: ({})
    property var partComponents: ({})

    signal partsRebuilt()

    // The part of `key`, made on first use; null for a key not in `slots`.
    function part(key) {
        const component = slots ? slots[key] : undefined
        if (!component)
            return null
        if (!parts[key]) {
            parts[key] = component.createObject(parking)
            partComponents[key] = component
        }
        return parts[key]
    }

    function park(item) {
        if (item)
            item.parent = parking
    }

    onSlotsChanged: {
        for (const key of Object.keys(parts)) {
            if (!slots || slots[key] !== partComponents[key]) {
                parts[key].destroy()
                delete parts[key]
                delete partComponents[key]
            }
        }
        partsRebuilt()
    }

    Item {
        id: parking
        visible: false
    }

    AdaptiveOrientationTransition {
        anchors.fill: parent
        mode: slotsView.layoutMode

        Loader {
            id: loader
            anchors.fill: parent
            sourceComponent: slotsView.layout
        }
    }
}
