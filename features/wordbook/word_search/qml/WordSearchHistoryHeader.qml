import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// "最近搜索" with the delete icon that calls `clearAction`.
Item {
    id: header
    objectName: "wordSearchHistoryHeader"

    property var clearAction: null

    implicitHeight: Sizing.dw(40, 34, 40)

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "最近搜索"
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(16, 14, 16)
        font.bold: true
        color: Theme.colors.textTitle
    }
    AppImage {
        objectName: "wordSearchClearHistory"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/image/orange/delet3x.png"
        imageWidth: Sizing.dw(20, 18, 20)
        imageHeight: Sizing.dw(20, 18, 20)
        TapHandler {
            margin: Sizing.dw(10, 8, 10)
            onTapped: if (typeof header.clearAction === "function") header.clearAction()
        }
    }
}
