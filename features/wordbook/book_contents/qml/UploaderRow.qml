import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The user picture and the uploader's name; `fill` takes the whole width,
// otherwise the content's.
Row {
    id: uploader
    objectName: "uploaderRow"

    property string uploader
    property bool fill: false

    spacing: Sizing.dw(6, 4)
    width: fill && parent ? parent.width : implicitWidth

    AppImage {
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/image/common/user-1.png"
        imageWidth: Sizing.dw(18, 16)
        imageHeight: Sizing.dw(18, 16)
        fit: "contain"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: uploader.fill ? uploader.width - x : implicitWidth
        text: uploader.uploader
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(13, 12)
    }
}
