import QtQuick
import Movra.VantoHandwriting

// A key of the pad: acts when the finger goes down; with `repeats`, again
// 500 ms later and then every 100 ms while held.
Rectangle {
    id: key

    property alias repeats: repeater.repeats
    property bool pressed: press.pressed
    property alias label: caption.text
    property color labelColor: "black"
    property real fontSize: 18
    default property alias content: holder.data

    signal activated()
    signal released()

    PadKeyRepeater {
        id: repeater
        onFired: key.activated()
    }
    Text {
        id: caption
        anchors.centerIn: parent
        color: key.labelColor
        font.pixelSize: key.fontSize
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    MouseArea {
        id: press
        anchors.fill: parent
        onPressed: repeater.press()
        onReleased: {
            repeater.release()
            key.released()
        }
        onCanceled: repeater.release()
    }
    Component.onDestruction: repeater.release()
}
