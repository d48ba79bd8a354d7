import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The list's content: the two saved books, the divider, the custom section's
// title with its edit toggle, then the custom books and the create cell.
Column {
    id: content
    objectName: "customWordbookListContent"

    property var page: null

    readonly property var value: page && page.state.value ? page.state.value : ({})

    CustomWordbookGrid {
        objectName: "savedWordbookGrid"
        width: content.width
        itemCount: 2
        delegate: Component {
            CustomWordbookCell {
                required property int index
                objectName: index === 0 ? "savedCollectBook" : "savedWrongBook"
                name: index === 0 ? "收藏本" : "错词本"
                imageUrl: (index === 0 ? content.value.userCollectBookImg : content.value.userWrongBookImg) || ""
                wordsNum: (index === 0 ? content.value.userCollectNum : content.value.userWrongNum) || 0
                tapAction: function() { content.page.openSavedBook(index) }
            }
        }
    }

    CustomWordbookSectionDivider { width: content.width }

    Item {
        width: content.width
        height: Sizing.rpx(60)

        EnText {
            x: Sizing.rpx(30)
            anchors.verticalCenter: parent.verticalCenter
            text: "自定义词本"
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(32), bold: true })
            color: Theme.colors.textTitle
        }
        EnText {
            objectName: "customWordbookEditToggle"
            anchors.right: parent.right
            anchors.rightMargin: Sizing.rpx(30)
            anchors.verticalCenter: parent.verticalCenter
            text: content.page && content.page.editShow ? "取消" : "编辑"
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(28) })
            color: Theme.colors.brandOrange
            TapHandler { onTapped: content.page.toggleEdit() }
        }
    }

    AnimatedCustomWordbookGrid {
        width: content.width
        books: content.page ? content.page.books : []
        editShow: content.page ? content.page.editShow : false
        animate: content.page ? content.page.moveFromIndex >= 0 : false
        slideStart: function(index, columns) { return content.page.slideStartOffset(index, columns) }
        actions: ({
            tap: function(index) { content.page.openCustomBook(index) },
            pin: function(index) { content.page.stickTop(index) },
            rename: function(index) { content.page.rename(index) },
            remove: function(index) { content.page.remove(index) }
        })
    }
}
