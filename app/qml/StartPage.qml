import QtQuick

Rectangle {
    anchors.fill: parent
    color: "#f4f9ff"

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Movra"
            font.pixelSize: 48
            font.bold: true
            color: "#1d3b73"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "背单词，从课本开始"
            font.pixelSize: 22
            color: "#1d3b73"
        }
    }
}
