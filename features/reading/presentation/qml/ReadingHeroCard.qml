import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// One hero card: the title on one line, the restricted rich description in
// the secondary colour (clipped), the top picture at the right. A
// translucent card with a border and a shadow (no backdrop blur here); in
// tablet landscape the photo background picture. One tap target.
Item {
    id: card
    objectName: "readingHeroCard"

    property var item: ({})
    property bool landscape: false
    property var tapAction: null

    height: landscape ? Sizing.dw(124, 104, 124) : Sizing.dw(110, 92, 110)

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        radius: face.radius
        color: "#14000000"
        visible: !card.landscape
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Sizing.dw(16, 12, 16)
        color: "#CCFFFFFF"
        border.color: "#FFFFFFFF"
        border.width: 1
        visible: !card.landscape
    }
    Image {
        anchors.fill: parent
        visible: card.landscape
        source: card.landscape ? "qrc:/assets/image/reading/take-photos-bg.png" : ""
        fillMode: Image.Stretch
    }

    AppImage {
        id: picture
        objectName: "readingHeroPicture"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        url: card.item.topImg || ""
        imageWidth: card.height * 0.6
        imageHeight: card.height * 0.6
        fit: "scaleDown"
    }

    Item {
        id: textColumn
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: picture.left
        anchors.rightMargin: 6
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        clip: true

        Text {
            id: title
            objectName: "readingHeroTitle"
            width: parent.width
            text: card.item.topText || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.colors.textPrimary
            font.pixelSize: Sizing.dw(17, 15, 17)
            font.bold: true
        }
        Text {
            id: description
            objectName: "readingHeroDescription"
            anchors.top: title.bottom
            anchors.topMargin: 4
            anchors.bottom: parent.bottom
            width: parent.width
            text: card.item.descriptionHtml || ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            clip: true
            color: Theme.colors.textSecondary
            font.pixelSize: Sizing.dw(13, 12, 13)
        }
    }

    TapHandler { onTapped: if (typeof card.tapAction === "function") card.tapAction() }
}
