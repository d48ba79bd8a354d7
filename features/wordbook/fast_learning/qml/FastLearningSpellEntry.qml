import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The spelling entry of the detail card: the edit glyph and "拼写练习" on
// the rounded tag; a tap reports tapped().
Item {
    id: entry
    objectName: "fastLearningSpellEntry"

    signal tapped()

    implicitWidth: row.implicitWidth + Sizing.rpx(48)
    implicitHeight: Sizing.rpx(64)

    Image {
        anchors.fill: parent
        source: "qrc:/assets/image/word-book/radio.png"
        fillMode: Image.Stretch
    }
    Row {
        id: row
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: Sizing.rpx(8)
        spacing: Sizing.rpx(8)
        StudyIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(30)
            height: Sizing.rpx(30)
            glyph: "edit"
            active: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "拼写练习"
            textFormat: Text.PlainText
            color: Theme.colors.brandOrange
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.isPadLandscape ? Sizing.calcWidth(12) : Sizing.calcWidth(24)
        }
    }
    TapHandler { onTapped: entry.tapped() }
}
