import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.VantoImage

// The page turner (or its empty space, `showPager` false) and
// "生成单词本PDF", always enabled. `turn(direction)` gets "prev" or "next"
// for every arrow tap, also at either end; `exportAction()` the button.
Item {
    id: bar
    objectName: "pdfExportBottomBar"

    property int page: 1
    property int count: 0
    property bool showPager: true
    property var turn: null
    property var exportAction: null

    readonly property real windowWidth: Sizing.windowWidth
    readonly property real space: windowWidth * 0.033
    readonly property real arrowSize: Sizing.landscapeRpx(38)

    implicitWidth: windowWidth
    implicitHeight: Sizing.landscapeRpx(150) + WindowInsets.bottomSafeHeight

    DecoratedBox {
        anchors.fill: parent
        color: Theme.gradients.bottomBarDecoration.color
        shadows: Theme.gradients.bottomBarDecoration.shadows
    }

    Row {
        height: bar.height - WindowInsets.bottomSafeHeight

        Item { width: bar.space; height: 1 }
        Item {
            objectName: "pdfPagerBox"
            width: bar.windowWidth * 0.4
            height: parent.height
            Row {
                objectName: "pdfPager"
                visible: bar.showPager
                anchors.centerIn: parent

                AppImage {
                    objectName: "pdfPrev"
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.arrowSize
                    height: bar.arrowSize
                    imageWidth: width
                    imageHeight: height
                    asset: bar.page > 1 ? "assets/image/word-book/index/prevcan.png"
                                        : "assets/image/word-book/index/prevno.png"
                    TapHandler { onTapped: if (bar.turn) bar.turn("prev") }
                }
                Item { width: Sizing.rpx(50); height: 1 }
                Text {
                    objectName: "pdfPageNumber"
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(bar.page)
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(38)
                    font.weight: Font.Bold
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "/"
                    color: Theme.colors.textHint
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(38)
                }
                Text {
                    objectName: "pdfPageCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(bar.count)
                    color: Theme.colors.textHint
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(38)
                }
                Item { width: Sizing.landscapeRpx(50); height: 1 }
                AppImage {
                    objectName: "pdfNext"
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.arrowSize
                    height: bar.arrowSize
                    imageWidth: width
                    imageHeight: height
                    asset: bar.page < bar.count ? "assets/image/word-book/index/nextcan.png"
                                                : "assets/image/word-book/index/nextno.png"
                    TapHandler { onTapped: if (bar.turn) bar.turn("next") }
                }
            }
        }
        Item { width: bar.space; height: 1 }
        CapsuleButton {
            objectName: "pdfExportButton"
            anchors.verticalCenter: parent.verticalCenter
            width: bar.windowWidth / 2
            height: Sizing.landscapeRpx(79)
            radius: Sizing.landscapeRpx(16)
            text: "生成单词本PDF"
            fontSize: Sizing.landscapeRpx(28)
            textColor: Theme.onPrimary
            backgroundColor: Theme.primary
            onTap: if (bar.exportAction) bar.exportAction()
        }
        Item { width: bar.space; height: 1 }
    }
}
