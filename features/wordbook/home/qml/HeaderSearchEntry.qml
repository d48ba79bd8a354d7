import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The search entry of the home header: a capsule with the hint and the
// search button. It is not a text field: any tap calls `tapAction`.
Rectangle {
    id: search
    objectName: "wordbookHeaderSearch"

    property var tapAction: null

    implicitHeight: Sizing.dw(48, 32, 48)
    height: implicitHeight
    radius: height / 2
    color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.75)

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Sizing.dw(24, 16, 24)
        anchors.right: button.left
        anchors.rightMargin: Sizing.dw(8, 6, 8)
        anchors.verticalCenter: parent.verticalCenter
        text: "搜索想找的单词"
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Qt.rgba(Theme.colors.textHint.r, Theme.colors.textHint.g, Theme.colors.textHint.b, 0.5)
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(18, 12, 18)
        font.weight: Font.Medium
    }

    Rectangle {
        id: button
        anchors.right: parent.right
        anchors.rightMargin: Sizing.dw(3, 2, 3)
        anchors.verticalCenter: parent.verticalCenter
        width: Sizing.dw(69, 46, 69)
        height: Sizing.dw(42, 28, 42)
        radius: Sizing.dw(75, 50, 75)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#FF7400" }
            GradientStop { position: 1; color: "#FFA24E" }
        }
        AppImage {
            anchors.centerIn: parent
            asset: "assets/image/word-book/search2.png"
            imageWidth: Sizing.dw(27, 18, 27)
            imageHeight: Sizing.dw(27, 18, 27)
            fit: "contain"
            color: "white"
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: if (typeof search.tapAction === "function") search.tapAction()
    }
}
