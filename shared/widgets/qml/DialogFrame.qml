import QtQuick
import Movra.Core.Theme

// One open dialog: the barrier over everything below, and the dialog's view
// above it. AppDialogs makes it, puts the view into `contentHost` and sets
// `view`. The barrier takes every press, wheel and key; a tap on it closes
// the dialog when barrierDismissible, Esc (or Back) when canPop. Presses on a
// view smaller than the frame never reach the barrier; a view that fills the
// frame lets what it leaves unhandled through. Nothing below the frame (older
// dialogs, the pages) reacts to a press inside it.
FocusScope {
    id: frame

    // The DialogHandle of this dialog.
    property QtObject handle: null
    property bool barrierDismissible: true
    property bool canPop: true
    property real barrierOpacity: 0.4
    property Item view: null
    readonly property Item contentHost: host

    anchors.fill: parent

    Keys.onPressed: function(event) {
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && frame.canPop && frame.handle)
            frame.handle.dismiss()
        event.accepted = true
    }

    Rectangle {
        objectName: "dialogBarrier"
        anchors.fill: parent
        color: Qt.rgba(Theme.colors.mask.r, Theme.colors.mask.g, Theme.colors.mask.b, frame.barrierOpacity)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
            onClicked: if (frame.barrierDismissible && frame.handle) frame.handle.dismiss()
            PressBlocker {}
        }
    }

    // Keeps presses on a centred view's blank parts from the barrier.
    MouseArea {
        readonly property bool fillsFrame: frame.view !== null
                                           && frame.view.width >= frame.width && frame.view.height >= frame.height
        visible: frame.view !== null && !fillsFrame
        x: frame.view !== null ? frame.view.x : 0
        y: frame.view !== null ? frame.view.y : 0
        width: frame.view !== null ? frame.view.width : 0
        height: frame.view !== null ? frame.view.height : 0
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: function(wheel) { wheel.accepted = true }
        PressBlocker {}
    }

    Item {
        id: host
        anchors.fill: parent
    }

    // Tap handlers below still see a press that an item accepted; one that
    // grabs it exclusively keeps them from reacting to it.
    component PressBlocker: TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        grabPermissions: PointerHandler.TakeOverForbidden
    }
}
