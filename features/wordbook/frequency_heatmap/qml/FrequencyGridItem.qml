import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.FrequencyHeatmap

// One cell of the overview grid: the word and "（N次）", scaled down to fit,
// on the word's exam colour (solid when selected, with the check mark).
Item {
    id: cell

    property string word: ""
    property string examCount: ""
    property var examFreqColor: null
    property bool selected: false
    property var tapAction: null

    readonly property real gap: Sizing.rpx(6)

    FrequencyFillBox {
        id: fill
        objectName: "frequencyCellFill"
        anchors.fill: parent
        anchors.margins: cell.gap
        examFreqColor: cell.examFreqColor
        selected: cell.selected
        selectedColor: Theme.colors.scoreLow
        fallbackColor: Theme.colors.cardFillGrey
        cornerRadius: Sizing.rpx(16)
    }
    Column {
        anchors.centerIn: fill
        width: fill.width - 2 * Sizing.rpx(10)
        spacing: Sizing.rpx(6)
        Text {
            objectName: "frequencyCellWord"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.word
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bigWords ? Sizing.landscapeRpx(44) : Sizing.landscapeRpx(34)
            font.weight: Font.DemiBold
            color: cell.selected ? Theme.colors.white : Theme.colors.textTitle
        }
        Text {
            objectName: "frequencyCellCount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "（" + cell.examCount + "次）"
            textFormat: Text.PlainText
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bigWords ? Sizing.landscapeRpx(30) : Sizing.landscapeRpx(24)
            color: cell.selected ? Theme.colors.white : Theme.colors.textTitle
            opacity: cell.selected ? 1 : 0.95
        }
    }
    AppImage {
        objectName: "frequencyCellCheck"
        visible: cell.selected
        anchors.right: fill.right
        anchors.bottom: fill.bottom
        width: Sizing.rpx(40)
        height: width
        imageWidth: width
        imageHeight: width
        fit: "contain"
        asset: "assets/image/common/check-mark-1.png"
    }
    TapHandler {
        onTapped: if (typeof cell.tapAction === "function") cell.tapAction()
    }
}
