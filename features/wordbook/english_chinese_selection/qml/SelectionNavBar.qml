import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The selection page's top bar: back, the position as 3/20, the title
// "中英互译" and the settings gear.
// Properties: position, total. Signal: settingsTapped().
CommonNavBar {
    id: bar
    objectName: "selectionNavBar"

    property int position: 1
    property int total: 0

    signal settingsTapped()

    title: "中英互译"
    leftText: position + "/" + total
    actions: [
        SettingsButton {
            objectName: "selectionSettings"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            size: Sizing.rpx(50)
            onTap: bar.settingsTapped()
        }
    ]
}
