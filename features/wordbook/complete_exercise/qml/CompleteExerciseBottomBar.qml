import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The bottom bar with the centred "我知道了" button.
Rectangle {
    id: bar
    objectName: "completeExerciseBottomBar"

    signal confirmed()

    implicitHeight: Sizing.calcWidth(280)
    height: implicitHeight
    color: Theme.colors.white

    Rectangle {
        objectName: "completeExerciseConfirm"
        anchors.centerIn: parent
        width: Sizing.windowWidth * 0.6
        height: Sizing.dw(80, 46, 52)
        radius: height / 2
        color: Theme.colors.brandOrange
        Text {
            anchors.centerIn: parent
            text: "我知道了"
            color: Theme.colors.white
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(30, 17, 19)
            font.weight: Font.Medium
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bar.confirmed()
        }
    }
}
