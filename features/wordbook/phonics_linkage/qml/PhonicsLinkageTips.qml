import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The tip line: the pattern, the middle text and the sound, rpx(10) apart;
// the pattern and the sound in the tip's colour (none: the base colour).
// Properties: monogram, text, phonics, color (a colour or undefined).
Item {
    id: tips
    objectName: "phonicsLinkageTips"

    property string monogram: ""
    property string text: ""
    property string phonics: ""
    property var color: undefined

    readonly property color baseColor: Theme.colors.textPrimary
    readonly property color partColor: tips.color !== undefined && tips.color !== null ? tips.color : baseColor
    readonly property font tipFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(Theme.bigWords ? 36 : 30),
                                              weight: Font.DemiBold })

    implicitHeight: line.height + Sizing.rpx(24)

    Row {
        id: line
        anchors.centerIn: parent
        spacing: Sizing.rpx(10)
        EnText {
            objectName: "phonicsTipMonogram"
            anchors.verticalCenter: parent.verticalCenter
            text: tips.monogram
            color: tips.partColor
            baseFont: tips.tipFont
        }
        EnText {
            objectName: "phonicsTipText"
            anchors.verticalCenter: parent.verticalCenter
            text: tips.text
            color: tips.baseColor
            baseFont: tips.tipFont
        }
        EnText {
            objectName: "phonicsTipPhonics"
            anchors.verticalCenter: parent.verticalCenter
            text: tips.phonics
            color: tips.partColor
            baseFont: tips.tipFont
        }
    }
}
