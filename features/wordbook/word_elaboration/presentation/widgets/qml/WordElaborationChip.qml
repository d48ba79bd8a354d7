import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A rounded tinted chip of an English text and its play icon. With
// `wholeTap` a tap anywhere plays; otherwise only the icon does.
Rectangle {
    id: chip

    property string text: ""
    property bool isPlaying: false
    property bool wholeTap: true
    property real fontSize: Theme.bigWords ? Sizing.rpx(56) : Sizing.rpx(32)

    signal tapped()

    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    implicitWidth: label.implicitWidth + Sizing.rpx(25) + icon.width + 2 * Sizing.rpx(30)
    implicitHeight: Math.max(label.implicitHeight, icon.height) + 2 * Sizing.rpx(20)
    radius: Sizing.rpx(10)
    color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 26 / 255)

    EnText {
        id: label
        objectName: "chipText"
        x: Sizing.rpx(30)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, chip.width - 2 * Sizing.rpx(30) - Sizing.rpx(25) - icon.width)
        wrapMode: Text.Wrap
        text: chip.text
        color: Theme.colors.textTitle
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: chip.fontSize })
    }
    TapHandler {
        enabled: chip.wholeTap
        onTapped: chip.tapped()
    }
    WordElaborationPlayIcon {
        id: icon
        objectName: "chipIcon"
        x: label.x + label.width + Sizing.rpx(25)
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(26)
        height: Theme.bigWords ? Sizing.rpx(37) : Sizing.rpx(23)
        isPlaying: chip.isPlaying
        tapEnabled: !chip.wholeTap
        onTapped: chip.tapped()
    }
}
