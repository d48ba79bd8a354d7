import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "加载中..." while loading, else "点击查看更多单词", centred at size 14;
// every tap calls back (the controller decides whether anything loads).
// Properties: loading. Signal: tapped().
Item {
    id: button
    objectName: "phonicsLoadMore"

    property bool loading: false
    readonly property string text: loading ? "加载中..." : "点击查看更多单词"

    signal tapped()

    implicitHeight: Sizing.rpx(80)

    Text {
        anchors.centerIn: parent
        text: button.text
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }

    TapHandler { onTapped: button.tapped() }
}
