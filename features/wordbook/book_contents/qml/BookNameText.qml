import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The book name on one line with an ellipsis, bold in the title colour.
Text {
    objectName: "bookNameText"

    property string name

    width: parent ? parent.width : implicitWidth
    text: name
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.colors.textTitle
    font.family: Theme.fontFamily
    font.pixelSize: Sizing.dw(19, 17)
    font.weight: Font.Bold
}
