import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.FrequencyHeatmap

// The band at a row's right edge: the exam count and "次" on the word's
// exam colour; its right corners square on the selected row, where they
// meet the row's border. A tap selects the row without sound.
FrequencyFillBox {
    id: band
    objectName: "frequencyHotView"

    property string examCount: ""
    property bool rowSelected: false
    property var tapAction: null

    width: Sizing.rpx(90)
    selected: false
    fallbackColor: Theme.colors.orangeTintBackground
    cornerRadius: Sizing.rpx(16)
    squareRight: rowSelected

    Text {
        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        text: band.examCount + "次"
        textFormat: Text.PlainText
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bigWords ? Sizing.landscapeRpx(28) : Sizing.landscapeRpx(24)
        color: Theme.colors.textTitle
    }
    // Takes the press, so the row below neither selects nor plays.
    MouseArea {
        objectName: "frequencyHotTap"
        anchors.fill: parent
        onClicked: if (typeof band.tapAction === "function") band.tapAction()
    }
}
