import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme

// The spelled word in place of the answer boxes, once it is right.
// Property: text.
Text {
    objectName: "spellShowWord"
    textFormat: Text.PlainText
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    font.family: Theme.fontFamily
    font.weight: 500
    font.pixelSize: Sizing.calcWidth(70)
    color: Theme.colors.textTitle
}
