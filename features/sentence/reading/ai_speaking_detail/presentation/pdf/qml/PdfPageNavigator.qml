import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The preview's page row: the previous arrow, "current / count" (the index
// counted from 1) and the next arrow.
Row {
    id: navigator
    objectName: "pdfPageNavigator"

    property int currentIndex: 0
    property int pageCount: 0
    property var previousAction: null
    property var nextAction: null

    spacing: Sizing.rpx(40)

    AssetIconButton {
        objectName: "pdfPagePrevious"
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/image/common/arrow-left-1.png"
        size: Sizing.rpx(64)
        insets: Sizing.rpx(10)
        onTap: if (navigator.previousAction) navigator.previousAction()
    }
    Text {
        objectName: "pdfPageNumber"
        anchors.verticalCenter: parent.verticalCenter
        text: (navigator.currentIndex + 1) + " / " + navigator.pageCount
        color: Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.landscapeRpx(30)
    }
    AssetIconButton {
        objectName: "pdfPageNext"
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/image/common/arrow-right-8.png"
        size: Sizing.rpx(64)
        insets: Sizing.rpx(10)
        onTap: if (navigator.nextAction) navigator.nextAction()
    }
}
