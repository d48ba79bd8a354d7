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

    readonly property Item currentItem: state_.current
    readonly property bool switching: state_.outgoing.length > 0

    QtObject {
        id: state_
        property Item current: null
        property Component shownComponent: null
        property var shownKey: undefined
        property var outgoing: []
    }

    implicitWidth: state_.current ? state_.current.implicitWidth : 0
    implicitHeight: state_.current ? state_.current.implicitHeight : 0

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
        state_.outgoing = state_.outgoing.concat([item])
        const animation = fadeOut.createObject(item, { target: item, duration: switcher.duration })
        animation.finished.connect(() => {
            state_.outgoing = state_.outgoing.filter(other => other !== item)
            item.destroy()
        })
        animation.start()
    }

    function refresh() {
        if (sourceComponent === state_.shownComponent && key === state_.shownKey)
            return
        const previous = state_.current
        const animate = previous !== null && duration > 0 && !AccessibilityHints.reduceMotion
        if (previous)
            retire(previous, animate)
        state_.shownComponent = sourceComponent
        state_.shownKey = key
        const next = sourceComponent ? sourceComponent.createObject(switcher) : null
        state_.current = next
        if (!next)
            return
        place(next)
        if (animate) {
            next.opacity = 0
            fadeIn.createObject(next, { target: next, duration: switcher.duration }).start()
        }
    }

    onSourceComponentChanged: Qt.callLater(refresh)
    onKeyChanged: Qt.callLater(refresh)
    Component.onCompleted: refresh()
}
