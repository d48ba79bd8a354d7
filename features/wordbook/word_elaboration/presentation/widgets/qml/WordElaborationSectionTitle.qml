import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// A section's title row: the picture of `colorName` ("orange", "blue",
// "purple", "yellow"; any other name the orange one), 11 rpx, the title.
Row {
    id: title

    property string text: ""
    property string colorName: "orange"
    readonly property string shownColor: ["orange", "blue", "purple", "yellow"].indexOf(colorName) >= 0
                                         ? colorName : "orange"

    spacing: Sizing.rpx(11)

    AppImage {
        objectName: "sectionTitleIcon"
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.rpx(34)
        height: Sizing.rpx(23)
        imageWidth: width
        imageHeight: height
        asset: "assets/image/word-book/elaboration/" + title.shownColor + ".png"
    }
    Text {
        objectName: "sectionTitleText"
        text: title.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bigWords ? Sizing.rpx(44) : Sizing.rpx(34)
        font.weight: Font.Bold
        color: Theme.colors.textTitle
    }
}
