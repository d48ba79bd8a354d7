import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The speed menu: one option per rate in the table's order (2.0 on top),
// the current one in the accent colour, a thin line under all but the last.
Rectangle {
    id: menu
    objectName: "seriesSpeedSelect"

    property var speeds: []
    property int current: 0
    // (index)
    property var selectAction: null

    width: Sizing.rpx(160)
    height: options.height
    radius: Sizing.rpx(12)
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.borderLight

    Column {
        id: options
        width: parent.width
        Repeater {
            model: menu.speeds
            Item {
                required property var modelData
                required property int index
                objectName: "seriesSpeedOption_" + index
                width: options.width
                height: Sizing.rpx(72)
                SpeedIcon {
                    anchors.centerIn: parent
                    speed: modelData
                    size: Sizing.rpx(100)
                    active: index === menu.current
                    color: index === menu.current ? Theme.colors.brandOrange : Theme.colors.textPrimary
                    textColor: color
                }
                Rectangle {
                    visible: index < menu.speeds.length - 1
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.max(1, 1 / Screen.devicePixelRatio)
                    color: Qt.rgba(Theme.colors.textPrimary.r, Theme.colors.textPrimary.g, Theme.colors.textPrimary.b, 26 / 255)
                }
                TapHandler {
                    onTapped: if (typeof menu.selectAction === "function") menu.selectAction(index)
                }
            }
        }
    }
}
