import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One book: the cover (a plain box while it loads or fails), the name on
// one line and "词数：" with the count. The create cell shows the add sign
// and "新建词本". In edit mode a bar across the bottom holds pin, rename and
// delete. A tap anywhere on the cell opens it, in edit mode too.
Item {
    id: cell
    objectName: isCreate ? "customWordbookCreateCell" : "customWordbookCell"

    property string imageUrl: ""
    property string name: ""
    property int wordsNum: 0
    property string countText: "词数：" + wordsNum
    property bool isCreate: false
    property bool showEdit: false
    property var tapAction: null
    property var pinAction: null
    property var renameAction: null
    property var deleteAction: null

    readonly property real padding: Sizing.rpx(16)
    readonly property real coverHeight: height - 2 * padding
    readonly property real coverWidth: coverHeight * 3 / 4
    readonly property real radius: Sizing.rpx(16)
    readonly property real barHeight: Sizing.rpx(56)

    function run(action) { if (typeof action === "function") action() }

    DecoratedBox {
        anchors.fill: parent
        color: Theme.colors.surface
        radius: cell.radius

        TapHandler { onTapped: cell.run(cell.tapAction) }

        Rectangle {
            id: coverBox
            x: cell.padding
            y: cell.padding
            width: cell.coverWidth
            height: cell.coverHeight
            radius: Sizing.rpx(8)
            color: cell.isCreate ? Theme.colors.orangeWhisper : Theme.colors.skeletonGrey

            AppImage {
                objectName: "customWordbookCover"
                visible: !cell.isCreate && cell.imageUrl !== ""
                anchors.fill: parent
                url: cell.imageUrl
                imageWidth: coverBox.width
                imageHeight: coverBox.height
                fit: "cover"
                borderRadius: coverBox.radius
                placeholder: Component { Rectangle { color: Theme.colors.skeletonGrey } }
                errorBuilder: Component { Rectangle { color: Theme.colors.skeletonGrey } }
            }
            AppImage {
                visible: cell.isCreate
                anchors.centerIn: parent
                asset: "assets/image/word-book/my-words-note/add.png"
                imageWidth: Sizing.rpx(56)
                imageHeight: Sizing.rpx(56)
            }
        }

        Column {
            anchors.left: coverBox.right
            anchors.leftMargin: cell.padding
            anchors.right: parent.right
            anchors.rightMargin: cell.padding
            y: cell.padding + Sizing.rpx(8)
            spacing: Sizing.rpx(12)

            EnText {
                objectName: "customWordbookName"
                width: parent.width
                text: cell.isCreate ? "新建词本" : cell.name
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(30), bold: true })
                color: Theme.colors.textTitle
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            EnText {
                objectName: "customWordbookCount"
                visible: !cell.isCreate
                width: parent.width
                text: cell.countText
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(24) })
                color: Theme.colors.textMuted
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        DecoratedBox {
            objectName: "customWordbookEditBar"
            visible: cell.showEdit && !cell.isCreate
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: cell.barHeight
            color: Theme.colors.maskStrong
            bottomLeftRadius: cell.radius
            bottomRightRadius: cell.radius

            AppImage {
                objectName: "customWordbookPin"
                x: cell.padding
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/image/word-book/top.png"
                imageWidth: Sizing.rpx(36)
                imageHeight: Sizing.rpx(36)
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: cell.run(cell.pinAction) }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: cell.padding
                anchors.verticalCenter: parent.verticalCenter
                spacing: Sizing.rpx(28)
                StudyIcon {
                    objectName: "customWordbookRename"
                    glyph: "edit"
                    color: Theme.colors.white
                    width: Sizing.rpx(34)
                    height: width
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: cell.run(cell.renameAction) }
                }
                AppImage {
                    objectName: "customWordbookDelete"
                    asset: "assets/image/word-book/delete_icon.png"
                    imageWidth: Sizing.rpx(34)
                    imageHeight: Sizing.rpx(34)
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: cell.run(cell.deleteAction) }
                }
            }
        }
    }
}
