import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The card "复习词数" above N, on the word book's card picture.
Item {
    id: card

    property int count: 0

    implicitHeight: column.height + 2 * Sizing.dw(36, 18, 16)
    height: implicitHeight

    BorderImage {
        anchors.fill: parent
        // Kept decoded by the asset provider and decoded off the UI thread.
        source: VantoImageSources.assetSource("assets/image/word-book/bk.png", {})
        asynchronous: true
        border { left: 30; top: 30; right: 30; bottom: 30 }
    }
    Column {
        id: column
        anchors.centerIn: parent
        spacing: Sizing.dw(12, 6, 6)

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "复习词数"
            textFormat: Text.PlainText
            color: Theme.colors.textHint
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(28, 15, 16)
        }
        Text {
            objectName: "reviewResultCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(card.count)
            textFormat: Text.PlainText
            color: Theme.colors.orangeVivid
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(64, 34, 36)
            font.weight: Font.Bold
        }
    }
}
