import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The word's translations under the write step's answer, one centred line
// each, every line 33 px high.
Column {
    id: translate
    objectName: "writeTranslate"

    property var lines: []

    Repeater {
        model: translate.lines
        delegate: Text {
            required property string modelData
            width: translate.width
            height: 33
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: modelData
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(28)
        }
    }
}
