import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The headword in large bold type and, beside it, a pill with the phonetic
// text and the sound icon, animating while `playing`. One tap target.
// Properties: word, phoneticText ("/…/"), playing. Signal: tapped().
Item {
    id: header
    objectName: "phonicsWordHeader"

    property string word: ""
    property string phoneticText: "//"
    property bool playing: false

    signal tapped()

    implicitHeight: line.height + 2 * Sizing.rpx(20)

    Row {
        id: line
        anchors.centerIn: parent
        spacing: Sizing.rpx(24)

        EnText {
            objectName: "phonicsHeadword"
            anchors.verticalCenter: parent.verticalCenter
            text: header.word
            color: Theme.colors.textTitle
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(Theme.bigWords ? 80 : 64),
                                weight: Font.Bold })
        }
        Rectangle {
            objectName: "phonicsPhoneticPill"
            anchors.verticalCenter: parent.verticalCenter
            width: pill.width + 2 * Sizing.rpx(24)
            height: Math.max(pill.height + Sizing.rpx(16), Sizing.rpx(56))
            radius: height / 2
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.colors.borderLight

            Row {
                id: pill
                anchors.centerIn: parent
                spacing: Sizing.rpx(12)
                EnText {
                    objectName: "phonicsPhonetic"
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.phoneticText
                    color: Theme.textStyles.phoneticText.color
                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(Theme.bigWords ? 36 : 30) })
                }
                SoundPlayIcon {
                    objectName: "phonicsHeaderSound"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(36)
                    height: Sizing.rpx(32)
                    isPlaying: header.playing
                }
            }
        }
    }

    TapHandler { onTapped: header.tapped() }
}
