import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A numbered collocation or derived word: the number, then its chip and
// the meaning lines under it (20 rpx below the chip).
Item {
    id: row

    // Shown as position + 1. Not "index": a delegate's required index
    // would shadow it and every row would read 1.
    property int position: 0
    property string text: ""
    property var lines: []
    property bool isPlaying: false

    signal tapped()

    width: parent ? parent.width : 0
    implicitHeight: Sizing.rpx(40) + Math.max(number.height, column.height)

    WordElaborationNumber {
        id: number
        objectName: "rowNumber"
        y: Sizing.rpx(40)
        number: row.position + 1
    }
    Column {
        id: column
        x: number.width + Sizing.rpx(40)
        y: Sizing.rpx(40)
        width: row.width - x

        WordElaborationChip {
            objectName: "chip"
            text: row.text
            isPlaying: row.isPlaying
            onTapped: row.tapped()
        }
        Repeater {
            model: row.lines

            Text {
                required property string modelData
                required property int index
                objectName: "chipMeaning" + index
                width: column.width
                topPadding: index === 0 ? Sizing.rpx(20) : 0
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: modelData
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bigWords ? Sizing.rpx(38) : Sizing.rpx(28)
                lineHeightMode: Text.FixedHeight
                lineHeight: Sizing.rpx(44)
                color: Theme.colors.textSecondary
            }
        }
    }
}
