import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The bottom bar with the centred "我知道了" button. In tablet landscape the
// bar is only the button with a margin: at its phone height it left the
// word list no room for a row.
Rectangle {
    id: bar
    objectName: "completeExerciseBottomBar"

    signal confirmed()

    implicitHeight: Sizing.isPadLandscape ? confirm.height + 2 * Sizing.dw(24, 16, 20) : Sizing.calcWidth(280)
    height: implicitHeight
    color: Theme.colors.white

    Rectangle {
        id: confirm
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
