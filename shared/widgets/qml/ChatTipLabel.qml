import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// A label of the AI chat bar's notice row: the tips mark and its text.
Row {
    id: label

    property string text

    signal tap()

    spacing: 2

    AppImage {
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/image/tips.png"
        imageWidth: Sizing.landscapeRpx(25)
        imageHeight: Sizing.landscapeRpx(25)
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: label.text
        textFormat: Text.PlainText
        color: Theme.colors.textHint
        font.pixelSize: Sizing.landscapeRpx(20)
        MouseArea { anchors.fill: parent; onClicked: label.tap() }
    }
}
