import QtQuick
import Movra.Core.Theme
import Movra.Platform.Router

// One open dialog: the barrier over everything below, and the dialog's view
// above it. AppDialogs makes it, puts the view into `contentHost` and sets
// `view`. The barrier takes every press, wheel and key; a tap on it closes
// the dialog when barrierDismissible, Esc (or Back) when canPop, neither
// while the view has set its handle busy. Presses on a
// view smaller than the frame never reach the barrier; a view that fills the
// frame lets what it leaves unhandled through. Nothing below the frame (older
// dialogs, the pages) reacts to a press inside it. The frame fades in; it
// has arrived once that entry has ended and the window has shown it, and
// until then it takes no press at all (a second tap of the one that opened
// it lands on nothing).
FocusScope {
    id: frame

    // The DialogHandle of this dialog.
    property QtObject handle: null
    property bool barrierDismissible: true
    property bool canPop: true
    readonly property bool busy: handle !== null && handle.busy
    property real barrierOpacity: 0.4
    property Item view: null
    readonly property Item contentHost: host
    property int entryDuration: 150
    property bool entered: false
    readonly property bool arrived: entered && !arrival.pending

    anchors.fill: parent
    opacity: 0

    function enter() {
        if (entered)
            return
        entered = true
        opacity = 1
        arrival.request(frame)
    }

    NumberAnimation on opacity {
        id: entry
        from: 0
        to: 1
        duration: frame.entryDuration
        easing.type: Easing.OutCubic
        onFinished: frame.enter()
    }
    // An entry that gets no frames ends here.
    Timer {
        interval: frame.entryDuration * 2 + 100
        running: !frame.entered
        onTriggered: {
            entry.stop()
            frame.enter()
        }
    }
    ShownFrameWatch {
        id: arrival
    }
    onArrivedChanged: arrival.tell(arrived ? "arrived" : "on its way", frame)
    Component.onCompleted: arrival.tell("on its way", frame)
    Component.onDestruction: arrival.tell("gone", frame)

    Keys.onPressed: function(event) {
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && frame.canPop && !frame.busy && frame.handle)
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
            onClicked: if (frame.barrierDismissible && !frame.busy && frame.handle) frame.handle.dismiss()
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

    // Above everything in the frame until it has arrived.
    MouseArea {
        anchors.fill: parent
        enabled: !frame.arrived
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
        // Its item being disabled does not stop it.
        PressBlocker { enabled: !frame.arrived }
    }

    // Tap handlers below still see a press that an item accepted; one that
    // grabs it exclusively keeps them from reacting to it.
    component PressBlocker: TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        grabPermissions: PointerHandler.TakeOverForbidden
    }
}
