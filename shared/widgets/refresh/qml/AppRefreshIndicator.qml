import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The header or footer of AppRefresh: its state's text, with a spinner
// while running. States: "pulling", "armed", "running", "done", "noMore",
// "failed", "idle" (nothing shown).
Item {
    id: indicator

    property bool footer: false
    property string state: "idle"

    readonly property string text: {
        switch (state) {
        case "pulling": return footer ? "上拉加载更多" : "下拉刷新"
        case "armed": return footer ? "松开加载更多" : "松开立即刷新"
        case "running": return footer ? "加载中..." : "刷新中..."
        case "done": return footer ? "加载完成" : "刷新完成"
        case "noMore": return footer ? "没有更多了" : ""
        case "failed": return footer ? "加载失败，请重试" : "刷新失败，请重试"
        }
        return ""
    }

    implicitHeight: 50

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: indicator.footer ? 16 : (parent.width - width) / 2
        spacing: 8

        LoadingSpinner {
            visible: indicator.state === "running"
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            strokeWidth: 2
            color: Theme.colors.textPrimary
        }
        Text {
            objectName: indicator.footer ? "refreshFooterText" : "refreshHeaderText"
            anchors.verticalCenter: parent.verticalCenter
            text: indicator.text
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.isPad ? 18 : 11
        }
    }
}
