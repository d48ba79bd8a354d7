import QtQuick
import Movra.Shared.Widgets

// Fades a new arrangement in when the window turns between the two tablet
// modes (opacity 0.8 to 1 over 180 ms, ease-out cubic); changes to or from
// the phone mode, transitions inside another transition and reduced motion
// show the new arrangement at once. `mode`: 0 phone, 1 tablet portrait,
// 2 tablet landscape.
Item {
    id: transition

    property int mode: 0
    default property alias content: scope.data
    // 0 to 1 over the fade; the opacity follows it through the curve.
    property real progress: 1

    readonly property bool fading: fade.running
    readonly property real fadeOpacity: 0.8 + 0.2 * (1 - Math.pow(1 - progress, 3))

    property int shownMode: -1

    function nested() {
        for (let p = parent; p; p = p.parent)
            if (p.adaptiveTransitionScope === true)
                return true
        return false
    }
    function animationsEnabled() { return !AccessibilityHints.reduceMotion && !nested() }

    function settle() {
        fade.stop()
        progress = 1
    }

    onModeChanged: {
        const old = shownMode
        shownMode = mode
        if (old < 0 || old === mode)
            return
        if (old !== 0 && mode !== 0 && animationsEnabled()) {
            fade.stop()
            progress = 0
            fade.start()
        } else {
            settle()
        }
    }
    Component.onCompleted: shownMode = mode

    Connections {
        target: AccessibilityHints
        function onReduceMotionChanged() { if (AccessibilityHints.reduceMotion) transition.settle() }
    }
    onParentChanged: if (nested()) settle()

    NumberAnimation {
        id: fade
        target: transition
        property: "progress"
        from: 0
        to: 1
        duration: 180
    }

    Item {
        id: scope
        objectName: "adaptiveTransitionScope"
        readonly property bool adaptiveTransitionScope: true
        anchors.fill: parent
        opacity: transition.fadeOpacity
    }
}
