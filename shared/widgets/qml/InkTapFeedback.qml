import QtQuick
import Movra.Core.Theme

// Tap feedback by ink: a decoration of `color` with `borderRadius` that
// shows `highlightColor` while pressed (no ripple, no click sound). With
// position "background" the child lies on the ink; with "foreground" the
// ink lies over the child, clipped to the radius when `clipInk`.
Item {
    id: feedback

    default property alias content: childSlot.data
    property color color: "transparent"
    property color highlightColor: Theme.colors.transparent
    property string position: "background"
    property real borderRadius: 0
    property bool clipInk: false

    signal tap()

    readonly property bool pressed: tapHandler.pressed

    implicitWidth: childSlot.childrenRect.width
    implicitHeight: childSlot.childrenRect.height

    Rectangle {
        objectName: "inkBackground"
        visible: feedback.position === "background"
        anchors.fill: parent
        radius: feedback.borderRadius
        color: feedback.color
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: feedback.highlightColor
            visible: tapHandler.pressed
        }
    }

    Item {
        id: childSlot
        anchors.fill: parent
    }

    Rectangle {
        objectName: "inkForeground"
        visible: feedback.position === "foreground"
        anchors.fill: parent
        radius: feedback.clipInk ? feedback.borderRadius : 0
        color: feedback.color
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: feedback.highlightColor
            visible: tapHandler.pressed
        }
    }

    TapHandler {
        id: tapHandler
        onTapped: feedback.tap()
    }
}
