import QtQuick
import Movra.Core.Theme

// Shown in place of a page whose location parameters cannot be read. The
// format error is held as the detail and not shown.
Rectangle {
    id: page

    property string error

    color: Theme.colors.pageBackground

    function back() {
        if (router.canPop)
            router.pop()
        else
            router.go("/wordbook")
    }

    CommonNavBar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: "页面不可用"
        backAction: function() { page.back() }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 16

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            sourceSize: Qt.size(144, 144)
            source: "icons/error.svg"
        }
        Text {
            objectName: "invalidRouteMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "页面链接参数不完整，请返回重新进入"
            font: Theme.textStyles.emptyStateText.font
            color: Theme.textStyles.emptyStateText.color
        }
    }
}
