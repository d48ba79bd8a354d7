import QtQuick
import QtQuick.Controls

// Shown for a location no route matches (or whose redirects failed).
Rectangle {
    id: page

    property string location
    property string error

    color: "#ffffff"

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "页面不存在"
            font.pixelSize: 22
            color: "#333333"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.location
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#999999"
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "返回首页"
            onClicked: router.go(router.initialLocation)
        }
    }
}
