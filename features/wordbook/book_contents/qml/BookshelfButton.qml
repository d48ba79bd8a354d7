import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The centred outlined pill "加入书架" with a star, filled while the book is
// on the bookshelf (status 1); a tap anywhere on it runs tapAction.
Item {
    id: shelf
    objectName: "bookshelfButton"

    property int status: 0
    property var tapAction: null
    property real buttonWidth: Sizing.dw(200, 150)

    implicitHeight: pill.height

    Rectangle {
        id: pill
        anchors.horizontalCenter: parent.horizontalCenter
        width: shelf.buttonWidth
        height: Sizing.dw(44, 38)
        radius: height / 2
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.brandOrange

        Row {
            anchors.centerIn: parent
            spacing: Sizing.dw(6, 5)
            AppImage {
                objectName: "bookshelfStar"
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool filled: shelf.status === 1
                asset: filled ? "assets/image/word-book/learn-sentences/star-click.png"
                              : "assets/image/word-book/learn-sentences/star.png"
                imageWidth: Sizing.dw(18, 16)
                imageHeight: Sizing.dw(18, 16)
                fit: "contain"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "加入书架"
                color: Theme.colors.brandOrange
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(15, 14)
            }
        }
        TapHandler { onTapped: if (typeof shelf.tapAction === "function") shelf.tapAction() }
    }
}
