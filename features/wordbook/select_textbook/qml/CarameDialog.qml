import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The photo tutorial: "拍照识别教程", the sample cover, the hint and the two
// buttons. "开始" closes the dialog with "start"; "取消" closes it with nothing.
Rectangle {
    id: box
    objectName: "photoTutorialDialog"

    anchors.centerIn: parent
    width: Math.min(Sizing.landscapeRpx(620), 340)
    height: column.height + 2 * padding
    radius: Sizing.landscapeRpx(24)
    color: Theme.colors.surface

    readonly property real padding: Sizing.landscapeRpx(36)

    function finish(value) {
        if (typeof dialog === "undefined" || !dialog)
            return
        if (value)
            dialog.close(value)
        else
            dialog.dismiss()
    }

    Column {
        id: column
        x: box.padding
        y: box.padding
        width: box.width - 2 * box.padding
        spacing: Sizing.landscapeRpx(28)

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "拍照识别教程"
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(34)
            font.weight: Font.Bold
        }
        Image {
            objectName: "photoTutorialSample"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.6
            height: width * 4 / 3
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 480
            source: "qrc:/assets/image/word-book/book-cover.png"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "拍摄完整正面教材封面"
            color: Theme.colors.textRegular
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(28)
        }
        Row {
            width: parent.width
            spacing: Sizing.landscapeRpx(24)
            CapsuleButton {
                objectName: "photoTutorialCancel"
                width: (parent.width - parent.spacing) / 2
                height: Sizing.landscapeRpx(80)
                variant: "plain"
                text: "取消"
                onTap: box.finish(null)
            }
            CapsuleButton {
                objectName: "photoTutorialStart"
                width: (parent.width - parent.spacing) / 2
                height: Sizing.landscapeRpx(80)
                variant: "gradient"
                text: "开始"
                onTap: box.finish("start")
            }
        }
    }
}
