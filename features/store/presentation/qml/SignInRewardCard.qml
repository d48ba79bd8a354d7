import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One day: the coin (the pile on the seventh), "+" and the amount, then the
// tick once done, else the day's name on one line. 20 % of the row wide
// (42 % on the seventh) plus 4 rpx, with 1 % of the row either side.
Item {
    id: slot

    property var entry: ({})
    property int dayIndex: 0
    property real rowWidth: 0
    readonly property bool lastDay: dayIndex === 6
    readonly property bool done: entry ? entry.done === true : false

    width: card.width + rowWidth * 0.02
    height: card.height

    Rectangle {
        id: card
        x: slot.rowWidth * 0.01
        width: slot.rowWidth * (slot.lastDay ? 0.42 : 0.2) + Sizing.rpx(4)
        height: slot.rowWidth * 0.27
        radius: height * 0.1
        border.color: "#FFD27A"
        border.width: Math.max(1, slot.rowWidth * 0.004)
        gradient: Gradient {
            GradientStop { position: 0; color: "#FFFBEA" }
            GradientStop { position: 1; color: "#FFEBB5" }
        }

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: card.height * 0.03

            AppImage {
                objectName: "dayCoin"
                anchors.horizontalCenter: parent.horizontalCenter
                asset: slot.lastDay ? "assets/image/store/coin.png" : "assets/image/store/gold-coin.png"
                height: card.height * (slot.lastDay ? 0.42 : 0.34)
                width: slot.lastDay ? height * 128 / 96 : height
                imageWidth: width
                imageHeight: height
            }
            Text {
                objectName: "dayCoinText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+" + (slot.entry && slot.entry.coin !== undefined ? slot.entry.coin : 0)
                color: "#E8730C"
                font.family: Theme.fontFamily
                font.pixelSize: Math.max(9, card.height * 0.15)
                font.weight: Font.Bold
            }
            Item {
                width: parent.width
                height: card.height * 0.18
                AppImage {
                    objectName: "dayDone"
                    visible: slot.done
                    anchors.centerIn: parent
                    asset: "assets/image/store/success.png"
                    height: parent.height
                    width: height
                    imageWidth: width
                    imageHeight: height
                }
                Text {
                    objectName: "dayName"
                    visible: !slot.done
                    anchors.centerIn: parent
                    width: parent.width - card.width * 0.1
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: slot.entry && slot.entry.name ? slot.entry.name : ""
                    textFormat: Text.PlainText
                    color: "#9A4A00"
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(8, card.height * 0.12)
                }
            }
        }
    }
}
