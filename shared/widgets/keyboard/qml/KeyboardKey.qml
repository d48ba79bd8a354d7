import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// One key of the letter keyboard: a rounded face with a soft shadow, the
// pressed face and child while pressed. Which of tapped, pressedDown and
// repeated it offers is set by hasTap, hasPressDown and hasRepeat; a key
// with none of them takes no pointer.
Item {
    id: key

    property color faceColor: Theme.colors.white
    property color pressedFaceColor: Theme.colors.keyboardKeyDark
    property real radius: 8
    property Component face
    property Component pressedFace
    property alias hasTap: area.hasTap
    property alias hasPressDown: area.hasPressDown
    property alias hasRepeat: area.hasRepeat
    readonly property alias pressed: area.pressed

    signal tapped()
    signal pressedDown()
    signal repeated()

    Accessible.role: Accessible.Button
    Accessible.onPressAction: area.activate()

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 0.5
        anchors.bottomMargin: -0.5
        radius: key.radius
        color: Qt.rgba(0, 0, 0, 89 / 255)
        opacity: 0.35
    }
    Rectangle {
        anchors.fill: parent
        radius: key.radius
        color: area.pressed ? key.pressedFaceColor : key.faceColor
    }
    Loader {
        anchors.centerIn: parent
        sourceComponent: area.pressed && key.pressedFace ? key.pressedFace : key.face
    }
    KeyboardKeyArea {
        id: area
        objectName: "keyArea"
        anchors.fill: parent
        onTapped: key.tapped()
        onPressedDown: key.pressedDown()
        onRepeated: key.repeated()
    }
}
