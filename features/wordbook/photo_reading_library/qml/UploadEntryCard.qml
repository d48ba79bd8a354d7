import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The card that adds a photographed textbook: its picture (phone or wide)
// behind "「新增教材」" and the line below. The whole card is the tap target.
Item {
    id: card
    objectName: "uploadEntryCard"

    property var tapAction: null

    implicitHeight: Sizing.dw(110, 86, 100)

    AppImage {
        anchors.fill: parent
        asset: Sizing.isPad ? "assets/image/word-book/learn-sentences/camare_bk.png"
                            : "assets/image/word-book/learn-sentences/phone_bk.png"
        imageWidth: card.width
        imageHeight: card.height
        fit: "fill"
        borderRadius: Sizing.dw(14, 10, 14)
    }
    Column {
        x: Sizing.dw(20, 16, 20)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Sizing.dw(8, 6, 8)
        Text {
            text: "「新增教材」"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(20, 17, 19)
            font.bold: true
            color: Theme.colors.textTitle
        }
        Text {
            text: " 拍摄识别课文，句子跟读，发音评测"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(14, 12, 14)
            color: Theme.colors.textRegular
        }
    }
    TapHandler { onTapped: if (typeof card.tapAction === "function") card.tapAction() }
}
