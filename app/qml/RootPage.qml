import QtQuick
import Movra.Core.Theme

// The page after start-up until the router's shell takes its place.
Rectangle {
    id: page

    property string title

    color: Theme.colors.pageBackground

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.title.length > 0 ? page.title : "Movra"
            font.family: Theme.fontFamily
            font.pixelSize: 40
            font.weight: Font.Bold
            color: Theme.colors.textTitle
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "背单词，从课本开始"
            font.family: Theme.fontFamily
            font.pixelSize: 18
            color: Theme.colors.textSecondary
        }
    }
}
