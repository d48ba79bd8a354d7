import QtQuick
import QtQuick.Controls
import Movra.Core.Theme

// Shown for a location no route matches (or whose redirects failed).
Rectangle {
    id: page

    property string location
    property string error

    color: Theme.colors.pageBackground

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 16

        Text {
            objectName: "notFoundTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "页面不存在"
            font: Theme.textStyles.displayTitle.font
            color: Theme.textStyles.displayTitle.color
        }
        Text {
            objectName: "notFoundLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.location
            textFormat: Text.PlainText
            font: Theme.textStyles.captionHint.font
            color: Theme.textStyles.captionHint.color
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "返回首页"
            font: Theme.textStyles.bodyStrong.font
            onClicked: router.go(router.initialLocation)
        }
    }
}
