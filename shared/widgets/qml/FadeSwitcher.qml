import QtQuick
import Movra.Shared.Widgets

// Cross-fades to a new child: whenever `sourceComponent` or `key` changes,
// a new child fades in (ease-out) while the old one fades out (ease-in) and
// is then destroyed; both lie top-centred meanwhile. The same component and
// key again change nothing.
Item {
    id: switcher

    property Component sourceComponent: null
    property var key: undefined
    property int duration: 300

    readonly property Item currentItem: current
    readonly property bool switching: outgoing.length > 0

    property Item current: null
    property Component shownComponent: null
    property var shownKey: undefined
    property var outgoing: []

    implicitWidth: current ? current.implicitWidth : 0
    implicitHeight: current ? current.implicitHeight : 0

    Component {
        id: fadeOut
        NumberAnimation {
            property: "opacity"; to: 0
            easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
        }
    }
    Component {
        id: fadeIn
        NumberAnimation {
            property: "opacity"; from: 0; to: 1
            easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    function place(item) {
        item.x = Qt.binding(() => (switcher.width - item.width) / 2)
        item.y = 0
    }

    function retire(item, animate) {
        if (!animate) {
            item.destroy()
            return
        }
        outgoing = outgoing.concat([item])
        const animation = fadeOut.createObject(item, { target: item, duration: switcher.duration })
        animation.finished.connect(() => {
            outgoing = outgoing.filter(other => other !== item)
            item.destroy()
        })
        animation.start()
    }

    function refresh() {
        if (sourceComponent === shownComponent && key === shownKey)
            return
        const animate = current !== null && duration > 0 && !AccessibilityHints.reduceMotion
        if (current)
            retire(current, animate)
        shownComponent = sourceComponent
        shownKey = key
        current = sourceComponent ? sourceComponent.createObject(switcher) : null
        if (!current)
            return
        place(current)
        if (animate) {
            current.opacity = 0
            fadeIn.createObject(current, { target: current, duration: switcher.duration }).start()
        }
    }

    onSourceComponentChanged: Qt.callLater(refresh)
    onKeyChanged: Qt.callLater(refresh)
    Component.onCompleted: refresh()
}
