import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One pronunciation chip of the meaning card: the accent label ("英" or
// "美"), the phonetic as stored and a sound icon that animates while
// `playing`. A tap reports `tapped`.
Rectangle {
    id: chip

    property string label
    property string symbol
    property bool playing: false
    property real fontSize: 14

    signal tapped()

    implicitWidth: row.implicitWidth + 2 * Sizing.rpx(16)
    implicitHeight: row.implicitHeight + 2 * Sizing.rpx(8)
    radius: height / 2
    color: Theme.colors.orangeTintBackground

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Sizing.rpx(8)

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: chip.fontSize
            color: Theme.colors.textSecondary
        }
        EnText {
            objectName: chip.objectName + "Symbol"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.symbol
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: chip.fontSize })
            color: Theme.colors.textPrimary
        }
        SoundPlayIcon {
            objectName: chip.objectName + "Icon"
            anchors.verticalCenter: parent.verticalCenter
            width: chip.fontSize * 1.15
            height: chip.fontSize
            isPlaying: chip.playing
        }
    }

    TapHandler {
        onTapped: chip.tapped()
    }
}
