import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One photographed textbook: the cover and, beside it, the name and the
// date it was added. Outside edit mode the "开始学习" pill opens it; in
// edit mode a bar across the bottom holds move-up (not on the first book),
// rename and delete. Actions are functions; none does nothing.
Item {
    id: bookItem
    objectName: "textbookListItem"

    property var book: ({})
    property int index: 0
    property bool editMode: false
    property var startStudyAction: null
    property var moveUpAction: null
    property var renameAction: null
    property var deleteAction: null

    readonly property real padding: Sizing.dw(12, 10, 12)
    readonly property real coverWidth: Sizing.dw(78, 64, 78)
    readonly property real coverHeight: coverWidth * 4 / 3
    readonly property real barHeight: Sizing.dw(40, 34, 40)
    readonly property real cardRadius: Sizing.dw(14, 10, 14)

    implicitHeight: coverHeight + 2 * padding + (editMode ? barHeight : 0)

    function run(action) { if (typeof action === "function") action() }

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.surface
        radius: bookItem.cardRadius

        AppImage {
            id: cover
            objectName: "textbookCover"
            x: bookItem.padding
            y: bookItem.padding
            url: bookItem.book.bookCover || ""
            asset: url === "" ? "assets/image/word-book/learn-sentences/default-cover.png" : ""
            imageWidth: bookItem.coverWidth
            imageHeight: bookItem.coverHeight
            fit: "cover"
            borderRadius: Sizing.dw(8, 6, 8)
            fallbackAsset: "assets/image/word-book/learn-sentences/default-cover.png"
            placeholder: Component {
                AppImage {
                    asset: "assets/image/word-book/learn-sentences/default-cover.png"
                    imageWidth: bookItem.coverWidth
                    imageHeight: bookItem.coverHeight
                    fit: "cover"
                }
            }
        }

        Column {
            anchors.left: cover.right
            anchors.leftMargin: bookItem.padding
            anchors.right: parent.right
            anchors.rightMargin: bookItem.padding
            y: bookItem.padding
            spacing: Sizing.dw(6, 4, 6)

            EnText {
                objectName: "textbookName"
                width: parent.width
                text: bookItem.book.bookName || ""
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(16, 14, 16), bold: true })
                color: Theme.colors.textTitle
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            Text {
                objectName: "textbookAddTime"
                width: parent.width
                text: bookItem.book.addTime || ""
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(13, 11, 13)
                color: Theme.colors.textSecondary
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }

        DecoratedBox {
            objectName: "textbookStudyButton"
            visible: !bookItem.editMode
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: bookItem.padding
            width: studyText.implicitWidth + Sizing.dw(28, 22, 28)
            height: Sizing.dw(32, 28, 32)
            radius: height / 2
            gradient: Theme.gradients.orangeButtonGradient
            Text {
                id: studyText
                anchors.centerIn: parent
                text: "开始学习"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.dw(14, 12, 14)
                font.bold: true
                color: Theme.colors.white
            }
            TapHandler { onTapped: bookItem.run(bookItem.startStudyAction) }
        }

        DecoratedBox {
            objectName: "textbookEditBar"
            visible: bookItem.editMode
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: bookItem.barHeight
            color: Theme.colors.maskStrong
            bottomLeftRadius: bookItem.cardRadius
            bottomRightRadius: bookItem.cardRadius

            AppImage {
                objectName: "textbookMoveUp"
                visible: bookItem.index !== 0
                x: bookItem.padding
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/word-book/learn-sentences/top_icon.png"
                imageWidth: Sizing.dw(26, 22, 26)
                imageHeight: Sizing.dw(26, 22, 26)
                TapHandler { onTapped: bookItem.run(bookItem.moveUpAction) }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: bookItem.padding
                anchors.verticalCenter: parent.verticalCenter
                spacing: Sizing.dw(18, 14, 18)
                StudyIcon {
                    objectName: "textbookRename"
                    glyph: "edit"
                    color: Theme.colors.white
                    width: Sizing.dw(24, 20, 24)
                    height: width
                    TapHandler { onTapped: bookItem.run(bookItem.renameAction) }
                }
                AppImage {
                    objectName: "textbookDelete"
                    asset: "assets/image/word-book/learn-sentences/delete_white.png"
                    imageWidth: Sizing.dw(24, 20, 24)
                    imageHeight: Sizing.dw(24, 20, 24)
                    TapHandler { onTapped: bookItem.run(bookItem.deleteAction) }
                }
            }
        }
    }
}
