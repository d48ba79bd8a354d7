import QtQuick

Rectangle {
    color: "#FEF1E7"

    Text {
        anchors.centerIn: parent
        text: "Movra"
        font.pixelSize: 40
        font.bold: true
        color: "#262626"
    }
}
