import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One statistic of the introduction: the small label above its value.
Column {
    id: record

    property string label
    property string value
    property string iconAsset

    spacing: Sizing.dw(4, 3)
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: record.label
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(12, 11)
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Sizing.dw(3, 2)
        AppImage {
            visible: record.iconAsset !== ""
            anchors.verticalCenter: parent.verticalCenter
            asset: record.iconAsset
            imageWidth: Sizing.dw(16, 14)
            imageHeight: Sizing.dw(16, 14)
            fit: "contain"
        }
        Text {
            text: record.value
            textFormat: Text.PlainText
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.dw(17, 16)
            font.weight: Font.Bold
        }
    }
}
