import QtQuick
import Movra.Core.Layout
import Movra.Core.Theme
import Movra.Shared.Widgets

// The engine of an inline player on a page of its own, faded in and out.
// A space taller than wide turns the video a quarter clockwise, laid out
// with width and height swapped and the insets turned with it.
Rectangle {
    id: page

    property var engine: null
    property var host: null
    readonly property bool turned: height > width
    property bool closing: false

    function close() {
        if (closing)
            return
        closing = true
        fade.to = 0
        fade.restart()
    }

    anchors.fill: parent
    color: Theme.gradients.videoColors.background
    opacity: 0
    Component.onCompleted: { fade.to = 1; fade.restart() }

    NumberAnimation {
        id: fade
        target: page
        property: "opacity"
        duration: AccessibilityHints.reduceMotion ? 0 : 300
        onFinished: if (page.closing) dialog.close(null)
    }

    Item {
        id: turnedContent
        objectName: "fullscreenContent"
        anchors.centerIn: parent
        width: page.turned ? page.height : page.width
        height: page.turned ? page.width : page.height
        rotation: page.turned ? 90 : 0

        AppVideoSurface {
            id: surface
            objectName: "fullscreenVideoSurface"
            anchors.fill: parent
            engine: page.engine
            isFullscreen: true
            onToggleFullscreen: page.close()
            onRetry: if (page.host) page.host.requestRetry()
            // Turned a quarter clockwise: left <- top, top <- right,
            // right <- bottom, bottom <- left.
            controls.insetLeft: page.turned ? WindowInsets.statusBarHeight : 0
            controls.insetTop: page.turned ? 0 : WindowInsets.statusBarHeight
            controls.insetRight: page.turned ? WindowInsets.bottomSafeHeight : 0
            controls.insetBottom: page.turned ? 0 : WindowInsets.bottomSafeHeight
        }
    }
}
