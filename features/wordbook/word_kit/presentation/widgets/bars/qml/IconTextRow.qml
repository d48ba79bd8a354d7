import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// An icon, a gap and a medium-weight text in a row of minimal width.
// Properties: icon, iconWidth, iconHeight, gap, text, fontSize, color
// (unset: the primary text colour).
Row {
    id: row
    objectName: "iconTextRow"

    property string icon
    property real iconWidth: 16
    property real iconHeight: 16
    property real gap: 4
    property string text
    property real fontSize: 14
    property var color: undefined

    spacing: gap

    AppImage {
        anchors.verticalCenter: parent.verticalCenter
        width: row.iconWidth
        height: row.iconHeight
        imageWidth: row.iconWidth
        imageHeight: row.iconHeight
        fit: "contain"
        asset: row.icon
    }
    Text {
        objectName: "iconRowText"
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textFormat: Text.PlainText
        color: row.color !== undefined && row.color !== null ? row.color : Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: row.fontSize
        font.weight: Font.Medium
    }
}
