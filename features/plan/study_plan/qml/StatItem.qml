import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A figure: the value (or its text) then "/" and the total (or the unit)
// on one baseline, over its label.
Item {
    id: stat
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }

    property int value: 0
    property int total: 0
    property string label
    property string valueText
    property string unitText
    property bool hasValueText: valueText.length > 0
    property real valueSize: stat.u(34)
    property real totalSize: stat.u(22)

    Column {
        anchors.centerIn: parent
        spacing: stat.u(6)

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                id: valueLabel
                objectName: "statValue"
                text: stat.hasValueText ? stat.valueText : String(stat.value)
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: stat.valueSize
                font.weight: Font.Bold
                color: Theme.colors.textPrimary
            }
            Text {
                objectName: "statTotal"
                anchors.baseline: valueLabel.baseline
                text: stat.hasValueText ? stat.unitText : "/" + stat.total
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: stat.totalSize
                color: Theme.colors.textSecondary
            }
        }
        Text {
            objectName: "statLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: stat.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: stat.u(22)
            color: Theme.colors.textSecondary
        }
    }
}
