import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A section label of the deletion page: bold text in the accent colour.
Text {
    textFormat: Text.PlainText
    font.family: Theme.fontFamily
    font.pixelSize: Sizing.rpx(30)
    font.weight: Font.Bold
    color: Theme.primary
}
