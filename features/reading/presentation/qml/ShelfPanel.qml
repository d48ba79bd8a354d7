import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shelf: 6 placeholders under the shimmer while loading, else the
// books in a pull refresh ("暂无数据" without any), each with "删除"; under
// it the pill "添加书籍" (90 % wide), which shows the catalogue.
Item {
    id: panel

    property var shown: ({})
    property var model: null

    readonly property bool loading: shown.shelfDataLoading === true
    readonly property var books: shown.shelfList || []
    readonly property int columns: Sizing.isPad ? 2 : 1

    Item {
        id: listArea
        width: parent.width
        height: parent.height - addButton.height - 24

        ContentSkeleton {
            visible: panel.loading
            Grid {
                width: listArea.width
                columns: panel.columns
                Repeater {
                    model: panel.loading ? 6 : 0
                    ShelfBookItem {
                        width: listArea.width / panel.columns
                        book: ({ bookName: "书籍名称", bookDesc: "内容介绍" })
                    }
                }
            }
        }
        AppRefresh {
            objectName: "shelfRefresh"
            anchors.fill: parent
            visible: !panel.loading
            isEmpty: panel.books.length === 0
            refreshAction: function() {
                return new Promise(function(resolve, reject) {
                    panel.model.refreshShelf(function(refreshed) { refreshed ? resolve() : reject("刷新失败") })
                })
            }
            builder: Component {
                GridView {
                    objectName: "shelfList"
                    cellWidth: width / panel.columns
                    cellHeight: 120
                    model: panel.loading ? [] : panel.books
                    delegate: ShelfBookItem {
                        required property var modelData
                        required property int index
                        width: GridView.view.cellWidth
                        book: modelData
                        openAction: function() { panel.model.openShelfBook(index) }
                        deleteAction: function() { panel.model.deleteShelfItem(index) }
                    }
                }
            }
        }
    }
    Rectangle {
        id: addButton
        objectName: "shelfAddBooks"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: parent.width * 0.9
        height: 44
        radius: 22
        color: Theme.colors.brandOrange
        Text { anchors.centerIn: parent; text: "添加书籍"; color: "white"; font.pixelSize: 16; font.bold: true }
        TapHandler { onTapped: panel.model.changeCourseOrShelf(1) }
    }
}
