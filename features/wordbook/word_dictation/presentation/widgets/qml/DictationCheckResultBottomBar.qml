import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The result's bottom bar: one button "我知道了", 60 % of the window wide.
Rectangle {
    id: bar
    objectName: "dictationCheckResultBottomBar"

    signal confirmed()

    implicitHeight: confirm.height + 2 * Sizing.dw(30, 16, 20)
    height: implicitHeight
    color: Theme.colors.white

    Rectangle {
        id: confirm
        objectName: "dictationCheckResultConfirm"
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
