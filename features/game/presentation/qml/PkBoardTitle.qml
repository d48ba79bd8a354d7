import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Game

// The board's plate with the clock and the time since the battle began.
Image {
    id: plate
    objectName: "pkBoardTitle"

    property int seconds: 0
    property color textColor: "white"

    width: Sizing.landscapeRpx(300)
    height: width * 0.28
    source: "qrc:/assets/image/game/candy/title.png"
    sourceSize: Qt.size(300, 84)

    Row {
        anchors.centerIn: parent
        spacing: Sizing.rpx(8)
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: plate.height * 0.5
            height: width
            source: "qrc:/assets/image/game/candy/time.png"
            sourceSize: Qt.size(48, 48)
        }
        Text {
            objectName: "pkBoardTime"
            anchors.verticalCenter: parent.verticalCenter
            text: PkViewTexts.time(plate.seconds)
            textFormat: Text.PlainText
            color: plate.textColor
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(13, Math.round(plate.height * 0.42))
            font.weight: Font.DemiBold
        }
    }
}
