import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "正在学" on the primary colour, over the current book's card corner.
Rectangle {
    objectName: "selectedBadge"

    implicitWidth: label.implicitWidth + Sizing.landscapeRpx(28)
    implicitHeight: label.implicitHeight + Sizing.landscapeRpx(10)
    radius: height / 2
    color: Theme.colors.brandOrange

    Text {
        id: label
        anchors.centerIn: parent
        text: "正在学"
        color: Theme.colors.white
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.landscapeRpx(22)
    }
}
