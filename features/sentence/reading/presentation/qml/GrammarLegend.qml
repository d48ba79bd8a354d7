import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The colour legend of grammar highlighting: a centred pill with
// "色彩释义：" and the four colours of the theme's grammar group, each a
// swatch filled at 15 % and edged at 30 % of its colour, then its label.
Item {
    id: legend
    objectName: "grammarLegend"

    readonly property var entries: [
        { label: "主干", key: "main" },
        { label: "从句", key: "clause" },
        { label: "修饰", key: "modifier" },
        { label: "状语", key: "adverbial" }
    ]
    readonly property var colors: Theme.gradients.grammarColors

    implicitWidth: pill.width
    implicitHeight: pill.height

    component LegendText: Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textStyles.caption.size
    }

    Rectangle {
        id: pill
        anchors.horizontalCenter: parent.horizontalCenter
        width: content.implicitWidth + 2 * Sizing.rpx(24)
        height: content.implicitHeight + 2 * Sizing.rpx(10)
        radius: height / 2
        color: Theme.colors.surface

        Row {
            id: content
            anchors.centerIn: parent
            spacing: Sizing.rpx(16)
            LegendText {
                anchors.verticalCenter: parent.verticalCenter
                text: "色彩释义："
            }
            Repeater {
                model: legend.entries
                Row {
                    id: entry
                    required property var modelData
                    readonly property color swatch: legend.colors[modelData.key]
                    objectName: "grammarLegend_" + modelData.key
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.rpx(6)
                    Rectangle {
                        objectName: "grammarLegendSwatch"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(24)
                        height: Sizing.rpx(24)
                        radius: Sizing.rpx(6)
                        color: Qt.rgba(entry.swatch.r, entry.swatch.g, entry.swatch.b, 0.15)
                        border.width: Math.max(Sizing.rpx(2), 1)
                        border.color: Qt.rgba(entry.swatch.r, entry.swatch.g, entry.swatch.b, 0.3)
                    }
                    LegendText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                    }
                }
            }
        }
    }
}
