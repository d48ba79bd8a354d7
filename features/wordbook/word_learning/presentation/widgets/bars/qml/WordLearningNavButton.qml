import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// A pill of the bottom navigation: the arrow before the label ("previous")
// or after it ("next"), 40 rpx apart. Enabled: the orange button gradient
// with a white label and arrow, taps report; disabled: a flat neutral fill
// with a grey label and arrow, taps do nothing.
Item {
    id: button

    property string label
    property bool isPrevious: true
    property real buttonHeight: Sizing.landscapeRpx(76)

    signal tapped()

    implicitHeight: buttonHeight

    DecoratedBox {
        objectName: "navButtonFill"
        anchors.fill: parent
        radius: Math.min(Sizing.rpx(50), height / 2)
        gradient: button.enabled ? Theme.gradients.orangeButtonGradient : null
        color: Theme.colors.optionBackground
    }
    Row {
        anchors.centerIn: parent
        spacing: Sizing.rpx(40)
        layoutDirection: button.isPrevious ? Qt.LeftToRight : Qt.RightToLeft

        Item {
            width: Sizing.rpx(32)
            height: Sizing.rpx(24)
            anchors.verticalCenter: parent.verticalCenter
            AppImage {
                objectName: "navArrow"
                anchors.fill: parent
                imageWidth: width
                imageHeight: height
                fit: "contain"
                asset: button.isPrevious ? "assets/image/common/previous-1.png" : "assets/image/common/next-1.png"
                // The white arrow, tinted grey when disabled.
                color: button.enabled ? Theme.colors.transparent : Theme.colors.textHint
            }
        }
        Text {
            objectName: "navLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            color: button.enabled ? Theme.colors.white : Theme.colors.textHint
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
            font.weight: Font.Medium
        }
    }
    // A disabled item (Item.enabled) takes no taps.
    TapHandler {
        onTapped: button.tapped()
    }
}
