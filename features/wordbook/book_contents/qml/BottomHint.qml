import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The hint line at the bottom of a book's contents: small, centred, with a
// little space above and below.
Item {
    id: hint
    objectName: "bottomHint"

    property string text

    implicitHeight: label.implicitHeight + 2 * Sizing.dw(8, 6)

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 2 * Sizing.dw(16, 12)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: hint.text
        textFormat: Text.PlainText
        color: Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(12, 11)
    }
}
