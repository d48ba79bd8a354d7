import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The walkman's top bar: back, "随身听", the position text at the left and
// the settings button at the right.
// Property: position ("3/20" or "--/--"). Signal: settingsTapped().
CommonNavBar {
    id: bar
    objectName: "walkmanNavBar"

    property string position: "--/--"

    signal settingsTapped()

    title: "随身听"
    leftText: position
    actions: [
        SettingsButton {
            objectName: "walkmanSettings"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            size: Sizing.rpx(50)
            onTap: bar.settingsTapped()
        }
    ]
}
