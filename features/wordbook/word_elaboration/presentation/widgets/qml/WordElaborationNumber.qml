import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// An item's number, right-aligned in its fixed box, on one line.
Text {
    property int number: 1

    width: Theme.bigWords ? Sizing.rpx(60) : Sizing.rpx(48)
    horizontalAlignment: Text.AlignRight
    maximumLineCount: 1
    textFormat: Text.PlainText
    text: String(number)
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bigWords ? Sizing.rpx(46) : Sizing.rpx(36)
    font.weight: Font.Bold
    color: Theme.colors.brandOrange
}
