import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// The speed row above a dialog's video: "倍速" and one option per factor.
// The selection starts at 1.0 and is not read back from the player.
Item {
    id: selector

    property real selected: 1.0
    readonly property var factors: [0.5, 0.8, 1.0, 1.25, 1.5]
    readonly property bool phone: !Sizing.isPad

    signal changed(real factor)

    width: Sizing.windowWidth * (Sizing.isPadLandscape ? 0.85 : 0.9)
    height: 50

    Row {
        anchors.centerIn: parent
        height: parent.height

        Item {
            width: Sizing.rpx(selector.phone ? 160 : 240)
            height: parent.height
            Text {
                anchors.centerIn: parent
                text: "倍速"
                color: "#FFFFFF"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(selector.phone ? 60 : 80)
            }
        }
        Repeater {
            model: selector.factors
            delegate: DecoratedBox {
                id: option
                required property real modelData
                required property int index
                readonly property bool isSelected: selector.selected === modelData
                readonly property real corner: Sizing.rpx(13)
                objectName: "speedOption" + modelData
                y: (selector.height - height) / 2
                width: Sizing.rpx(selector.phone ? 200 : 400)
                height: Sizing.rpx(selector.phone ? 140 : 200)
                color: Qt.rgba(1, 1, 1, 0.1)
                topLeftRadius: index === 0 ? corner : 0
                bottomLeftRadius: index === 0 ? corner : 0
                topRightRadius: index === selector.factors.length - 1 ? corner : 0
                bottomRightRadius: index === selector.factors.length - 1 ? corner : 0

                Rectangle {
                    visible: option.index < selector.factors.length - 1
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: "#5A5856"
                }
                SpeedIcon {
                    anchors.centerIn: parent
                    speed: option.modelData
                    size: Sizing.rpx(50)
                    active: option.isSelected
                    color: option.isSelected ? Theme.gradients.readingCourseAccent : "#FFFFFF"
                    textColor: option.isSelected ? Theme.gradients.readingCourseAccent : "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(35)
                    font.weight: option.isSelected ? Font.DemiBold : Font.Normal
                }
                TapHandler {
                    onTapped: {
                        selector.selected = option.modelData
                        selector.changed(option.modelData)
                    }
                }
            }
        }
    }
}
