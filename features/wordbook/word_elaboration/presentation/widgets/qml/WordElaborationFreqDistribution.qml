import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordElaboration

// The exam distribution: per entry a bar of the exact ratio (kept to
// 0 .. 100 %), its truncated percentage in one label column as wide as the
// widest label (at least 72 rpx, 96 with big words), then the name.
Column {
    id: distribution

    property var infos: []
    readonly property bool big: Theme.bigWords
    readonly property font labelFont: Qt.font({ family: Theme.fontFamily,
                                                pixelSize: big ? Sizing.rpx(40) : Sizing.rpx(30) })
    readonly property var labels: infos.map(info => ElaborationRules.ratioLabel(info ? info.ratio : null))
    readonly property real labelWidth: Math.ceil(Math.max(big ? Sizing.rpx(96) : Sizing.rpx(72),
                                                          Sizing.measureMaxSingleLineTextSize(labels, labelFont).width))

    Repeater {
        model: distribution.infos

        Row {
            required property var modelData
            required property int index
            objectName: "freqRow" + index
            topPadding: Sizing.rpx(30)
            width: distribution.width

            Row {
                width: Sizing.rpx(280)
                spacing: Sizing.rpx(26)

                Rectangle {
                    objectName: "freqTrack"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - parent.spacing - distribution.labelWidth
                    height: 12
                    radius: 6
                    color: Theme.colors.cardFillGrey

                    Rectangle {
                        objectName: "freqFill"
                        width: parent.width * ElaborationRules.ratioFraction(modelData ? modelData.ratio : null)
                        height: parent.height
                        radius: 6
                        color: Theme.colors.brandOrange
                    }
                }
                Text {
                    objectName: "freqLabel"
                    width: distribution.labelWidth
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.NoWrap
                    textFormat: Text.PlainText
                    text: distribution.labels[index] || ""
                    font: distribution.labelFont
                    color: Theme.colors.brandOrange
                }
            }
            Item { width: Sizing.isPad ? Sizing.rpx(100) : Sizing.rpx(10); height: 1 }
            Text {
                objectName: "freqName"
                width: distribution.width - Sizing.rpx(280) - (Sizing.isPad ? Sizing.rpx(100) : Sizing.rpx(10))
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: modelData && modelData.name ? modelData.name : ""
                font.family: Theme.fontFamily
                font.pixelSize: distribution.big ? Sizing.rpx(40) : Sizing.rpx(30)
                color: Theme.colors.textTitle
            }
        }
    }
}
