import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One pronunciation pill ("英 /…/" or "美 /…/"); the whole pill plays.
Rectangle {
    id: pill

    property string text: ""
    property bool isPlaying: false

    signal tapped()

    implicitWidth: row.implicitWidth + 2 * Sizing.rpx(24)
    implicitHeight: row.implicitHeight + 2 * Sizing.rpx(12)
    radius: height / 2
    color: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 26 / 255)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.rpx(12)

        EnText {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: Theme.colors.textTitle
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.bigWords ? Sizing.rpx(40) : Sizing.rpx(30) })
        }
        WordElaborationPlayIcon {
            objectName: "soundmarkIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(26)
            height: Sizing.rpx(23)
            isPlaying: pill.isPlaying
            tapEnabled: false
        }
    }
    TapHandler { onTapped: pill.tapped() }
}
