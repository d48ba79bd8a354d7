import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The practice block: "练习词数" over the count and "练习时间" over the time,
// with a short divider between them, on the block's card picture.
Item {
    id: block
    objectName: "completeExercisePractice"

    property int num: 0
    property string times

    AppImage {
        anchors.fill: parent
        asset: "assets/image/word-book/bk.png"
        imageWidth: block.width
        imageHeight: block.height
        fit: "fill"
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: [
                { label: "练习词数", value: String(block.num), name: "completeExerciseNum" },
                { label: "练习时间", value: block.times, name: "completeExerciseTimes" }
            ]
            Column {
                width: block.width / 2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Sizing.dw(8, 4, 6)
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData.label
                    color: Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(24, 13, 16)
                }
                Text {
                    objectName: modelData.name
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData.value
                    textFormat: Text.PlainText
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(34, 18, 22)
                    font.weight: Font.Bold
                }
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: block.height * 0.4
        color: Theme.colors.lineGrey
    }
}
