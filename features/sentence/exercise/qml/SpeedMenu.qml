import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The speed button of the exercise bars: the current speed's glyph; a tap
// opens the six speeds on a white card above the bar, whose row of the
// current speed is in the accent colour. A choice closes the list and goes
// out through `speedChosen` only.
Item {
    id: menu
    objectName: "speedMenu"

    property real speed: 1.0
    // The popup's lower edge above the button row.
    property real popupGap: Sizing.rpx(40) + 20
    readonly property var speeds: [0.5, 0.8, 1.0, 1.2, 1.5, 2.0]
    readonly property real slot: Sizing.isPadLandscape ? Sizing.rpx(70) : Sizing.rpx(110)
    readonly property real listRowHeight: Sizing.rpx(100)
    property real value: speed
    readonly property alias open: popup.visible

    signal speedChosen(real speed)

    onSpeedChanged: value = speed
    width: slot
    height: slot

    SpeedIcon {
        objectName: "speedMenuIcon"
        anchors.centerIn: parent
        speed: menu.value
        size: menu.slot
    }
    TapHandler { onTapped: popup.visible = !popup.visible }

    Item {
        id: popup
        objectName: "speedMenuPopup"
        visible: false
        z: 10
        width: Math.max(menu.slot * 1.6, Sizing.rpx(180))
        height: list.height + arrow.height
        x: (menu.width - width) / 2
        y: -menu.popupGap - height + arrow.height

        Rectangle {
            id: card
            width: parent.width
            height: list.height
            radius: 10
            color: Theme.colors.white
            border.color: Theme.colors.divider
            Column {
                id: list
                width: parent.width
                Repeater {
                    model: menu.speeds
                    delegate: Item {
                        required property real modelData
                        required property int index
                        objectName: "speedRow" + index
                        width: list.width
                        height: menu.listRowHeight
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData.toFixed(1) + "x"
                            font.family: Theme.fontFamily
                            font.pixelSize: Math.min(Sizing.rpx(32), 18)
                            color: Math.abs(parent.modelData - menu.value) < 0.001 ? Theme.colors.brandOrangeDeep
                                                                                    : Theme.colors.textSecondary
                        }
                        TapHandler {
                            onTapped: {
                                popup.visible = false
                                menu.value = parent.modelData
                                menu.speedChosen(parent.modelData)
                            }
                        }
                    }
                }
            }
        }
        Image {
            id: arrow
            objectName: "speedMenuArrow"
            source: "qrc:/assets/image/sentence-reading/bottom-control/arrow.png"
            width: 24
            height: 12
            anchors.horizontalCenter: parent.horizontalCenter
            y: card.height - 1
        }
    }
}
