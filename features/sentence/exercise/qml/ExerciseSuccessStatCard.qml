import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One figure of the result page: a box in the accent colour, its title in
// white on top, a white inner box with the glyph and the value in the
// accent colour.
Rectangle {
    id: stat

    property string title
    property string value
    property string glyph
    property color accent: "#22CC77"

    radius: Sizing.rpx(24)
    color: accent

    Text {
        id: titleText
        objectName: "statTitle"
        x: Sizing.rpx(12)
        y: Sizing.rpx(14)
        width: stat.width - 2 * x
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        text: stat.title
        font.family: Theme.fontFamily
        font.pixelSize: Math.min(Sizing.rpx(30), 16)
        color: Theme.colors.white
    }
    Rectangle {
        x: Sizing.rpx(10)
        anchors.top: titleText.bottom
        anchors.topMargin: Sizing.rpx(12)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Sizing.rpx(10)
        width: stat.width - 2 * x
        radius: Sizing.rpx(18)
        color: Theme.colors.white
        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: Sizing.rpx(8)
            StudyIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(Sizing.rpx(56), 30)
                height: width
                glyph: stat.glyph
            }
            Text {
                objectName: "statValue"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: stat.value
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Math.min(Sizing.rpx(44), 24)
                color: stat.accent
            }
        }
    }
}
