import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The options area of a word without options: the mode's text, centred.
Text {
    objectName: "spellContentEmpty"
    horizontalAlignment: Text.AlignHCenter
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: Theme.colors.textSecondary
    font.family: Theme.fontFamily
    font.pixelSize: Sizing.landscapeRpx(30)
}
