import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The spelling page's top bar: back, "单词拼写", the position as 3/20 at the
// left, the collect star and the settings button at the right.
// Properties: shown, total, collected. Signals: collectTapped(),
// settingsTapped().
CommonNavBar {
    id: bar
    objectName: "spellNavBar"

    property int shown: 0
    property int total: 0
    property bool collected: false

    signal collectTapped()
    signal settingsTapped()

    title: "单词拼写"
    leftText: shown + "/" + total
    actions: [
        Item {
            objectName: "spellCollect"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: Sizing.rpx(50)
            height: Sizing.rpx(50)
            CollectStarIcon {
                anchors.centerIn: parent
                size: Sizing.rpx(50)
                collected: bar.collected
            }
            TapHandler { onTapped: bar.collectTapped() }
        },
        SettingsButton {
            objectName: "spellSettings"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            size: Sizing.rpx(50)
            onTap: bar.settingsTapped()
        }
    ]
}
