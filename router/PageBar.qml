import QtQuick
import Movra.Core.Theme

// The bar at the top of our placeholder pages: back arrow, centred title.
Item {
    id: bar

    property string title
    signal back()

    height: 44

    Text {
        id: arrow
        objectName: "backArrow"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "‹"
        font.pixelSize: 32
        color: Theme.colors.textTitle
        MouseArea {
            anchors.fill: parent
            anchors.margins: -10
            onClicked: bar.back()
        }
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        font.family: Theme.fontFamily
        font.pixelSize: 17
        font.weight: Font.Medium
        color: Theme.colors.textTitle
    }
}
