import QtQuick

// Where the part `key` of the enclosing AdaptiveLayoutSlots goes in an
// arrangement: the part fills this item, and the item takes the part's
// implicit size.
Item {
    id: host

    property string key

    property Item owner: null
    property Item part: null

    implicitWidth: part ? part.implicitWidth : 0
    implicitHeight: part ? part.implicitHeight : 0

    function findOwner() {
        for (let p = parent; p; p = p.parent)
            if (p.adaptiveLayoutSlots === true)
                return p
        return null
    }

    function adopt() {
        const item = owner ? owner.part(key) : null
        part = item
        if (!item)
            return
        item.parent = host
        item.x = 0
        item.y = 0
        item.width = Qt.binding(() => host.width)
        item.height = Qt.binding(() => host.height)
    }

    onKeyChanged: if (owner) adopt()
    Component.onCompleted: {
        owner = findOwner()
        adopt()
    }
    Component.onDestruction: {
        const item = owner && owner.parts ? owner.parts[key] : null
        if (item && (item.parent === host || item.parent === null))
            owner.park(item)
    }

    Connections {
        target: host.owner
        function onPartsRebuilt() { host.adopt() }
    }
}
