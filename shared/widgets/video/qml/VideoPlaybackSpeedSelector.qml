import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// The speed row above a dialog's video: "倍速" and one option per factor.
// The label box and the options keep their design sizes while they fit the
// row; in a narrower row every cell takes its share of the row (its height
// scaled alike), and the label and the speed glyphs keep their design sizes
// as far as their cells allow. The selection starts at 1.0 and is not read
// back from the player.
Item {
    id: selector

    property real selected: 1.0
    readonly property var factors: [0.5, 0.8, 1.0, 1.25, 1.5]
    readonly property bool phone: !Sizing.isPad
    readonly property var colors: Theme.gradients.videoColors

    // The design sizes, the largest the cells take.
    readonly property real labelMaxWidth: Sizing.rpx(phone ? 160 : 240)
    readonly property real optionMaxWidth: Sizing.rpx(phone ? 200 : 400)
    readonly property real optionMaxHeight: Sizing.rpx(phone ? 140 : 200)
    readonly property real designWidth: labelMaxWidth + factors.length * optionMaxWidth
    readonly property real share: width > 0 ? Math.min(1, width / designWidth) : 1
    readonly property real optionWidth: optionMaxWidth * share
    readonly property real optionHeight: optionMaxHeight * share

    signal changed(real factor)

    width: Sizing.windowWidth * (Sizing.isPadLandscape ? 0.85 : 0.9)
    // At least 50; the options never reach over what lies below.
    height: Math.max(50, optionHeight)

    Row {
        objectName: "speedRow"
        anchors.centerIn: parent
        height: parent.height

        Item {
            objectName: "speedLabel"
            width: selector.labelMaxWidth * selector.share
            height: parent.height
            Text {
                anchors.centerIn: parent
                text: "倍速"
                color: selector.colors.foreground
                font.family: Theme.fontFamily
                // Two characters with room on both sides.
                font.pixelSize: Math.min(Sizing.rpx(selector.phone ? 60 : 80), parent.width / 2.4)
            }
        }
        Repeater {
            model: selector.factors
            delegate: DecoratedBox {
                id: option
                required property real modelData
                required property int index
                readonly property bool isSelected: selector.selected === modelData
                readonly property bool last: index === selector.factors.length - 1
                readonly property real corner: Sizing.rpx(13) * selector.share
                objectName: "speedOption" + modelData
                y: (selector.height - height) / 2
                width: selector.optionWidth
                height: selector.optionHeight
                color: selector.colors.speedOption
                topLeftRadius: index === 0 ? corner : 0
                bottomLeftRadius: index === 0 ? corner : 0
                topRightRadius: last ? corner : 0
                bottomRightRadius: last ? corner : 0

                Rectangle {
                    objectName: "speedDivider"
                    visible: !option.last
                    anchors.right: parent.right
                    width: 1
                    height: option.height
                    color: selector.colors.speedDivider
                }
                SpeedIcon {
                    anchors.centerIn: parent
                    speed: option.modelData
                    size: Math.min(Sizing.rpx(50), option.width * 0.9, option.height)
                    active: option.isSelected
                    color: option.isSelected ? Theme.gradients.readingCourseAccent : selector.colors.foreground
                    textColor: option.isSelected ? Theme.gradients.readingCourseAccent : selector.colors.foreground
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
