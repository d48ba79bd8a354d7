import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// One PDF template to choose: a rounded box with its label, filled in the
// accent when selected, else a plain card with a muted border. The tap
// runs `tapAction`.
Rectangle {
    id: option

    property string label
    property bool selected: false
    property var tapAction: null

    width: Math.max(Sizing.rpx(250), (Sizing.windowWidth - Sizing.rpx(60)) * 0.9 * 0.25 - Sizing.rpx(30))
    height: Sizing.calcWidth(176)
    radius: Sizing.rpx(8)
    border.width: Math.max(1, Sizing.rpx(1))
    border.color: selected ? Theme.primary : Theme.colors.textHint
    color: selected ? Theme.primary : Theme.colors.surface

    Text {
        anchors.centerIn: parent
        width: parent.width - Sizing.rpx(16)
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // The label shrinks to the box rather than losing characters.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        text: option.label
        textFormat: Text.PlainText
        color: option.selected ? Theme.onPrimary : Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.calcWidth(60)
    }
    TapHandler {
        onTapped: if (typeof option.tapAction === "function") option.tapAction()
    }
}
