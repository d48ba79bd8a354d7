import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.VantoImage

// A shelf entry: cover, name (bold), description, then the addTime text and
// the delete action "删除".
Item {
    id: item
    objectName: "shelfBookItem"

    property var book: ({})
    property var openAction: null
    property var deleteAction: null

    height: 120

    // Under the card, so that the delete action above it takes its own taps.
    MouseArea {
        anchors.fill: parent
        onClicked: if (typeof item.openAction === "function") item.openAction()
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 6
        radius: 10
        color: Theme.colors.surface
        Rectangle {
            id: cover
            x: 8; y: 8
            width: (parent.height - 16) * 0.75
            height: parent.height - 16
            radius: 6
            color: Theme.colors.skeletonGrey
            AppImage {
                anchors.fill: parent
                visible: (item.book.bookCover || "") !== ""
                url: item.book.bookCover || ""
                imageWidth: width
                imageHeight: height
                fit: "cover"
                borderRadius: 6
            }
        }
        Column {
            anchors.left: cover.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 10
            spacing: 4
            Text { width: parent.width; text: item.book.bookName || ""; font.bold: true; font.pixelSize: 15
                   elide: Text.ElideRight; maximumLineCount: 1; color: Theme.colors.textPrimary }
            Text { width: parent.width; text: item.book.bookDesc || ""; font.pixelSize: 12
                   elide: Text.ElideRight; maximumLineCount: 1; color: Theme.colors.textHint }
        }
        Text {
            anchors.left: cover.right
            anchors.leftMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            text: item.book.addTime || ""
            font.pixelSize: 12
            color: Theme.colors.textHint
        }
        Item {
            objectName: "shelfDelete"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: deleteRow.implicitWidth
            height: deleteRow.implicitHeight
            Row {
                id: deleteRow
                spacing: 4
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    source: "qrc:/assets/image/common/delete-2.png"
                }
                Text { text: "删除"; font.pixelSize: 12; color: Theme.colors.textHint }
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: if (typeof item.deleteAction === "function") item.deleteAction()
            }
        }
    }
}
