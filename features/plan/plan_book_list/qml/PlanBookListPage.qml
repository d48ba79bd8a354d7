import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Plan.PlanBookList

// "/plan/history": the plan books chosen so far, page by page with their
// progress. A tap makes a book the plan book and closes the page; the
// delete icon removes a book after a confirmation; "添加词书" opens the
// plan catalogue. `bookId` is the route's plan book in use (null: none).
BackgroundScaffold {
    id: page
    objectName: "planBookListPage"

    property var bookId: null

    backgroundImage: "qrc:/" + Sizing.planListBgAsset
    backgroundFit: "cover"
    appBar: CommonNavBar { title: "计划列表"; barHeight: 44 }

    PlanBookListPageModel {
        id: pageModel
        currentBookId: page.bookId
    }
    // Converted once per change, not once per row.
    readonly property var rows: pageModel.rows

    AsyncContent {
        id: content
        objectName: "planBookListContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: addBar.top
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component { PlanBookListSkeleton { width: parent.width; height: parent.height } }
        dataBuilder: Component {
            AppRefresh {
                id: refresh
                objectName: "planBookListRefresh"
                width: parent.width
                height: parent.height
                isEmpty: page.rows.length === 0
                emptyView: Component {
                    AppEmptyState {
                        objectName: "planBookListEmpty"
                        message: "暂无计划词书，点击下方按钮添加"
                        topOffset: Sizing.dw(60, 40, 40)
                    }
                }
                hasMore: pageModel.canLoadMore
                isLoading: pageModel.loadingMore
                loadMoreOffset: 50
                loadMoreAction: function() {
                    return new Promise(function(resolve, reject) {
                        pageModel.loadMore(function(loaded) { loaded ? resolve() : reject("加载失败") })
                    })
                }
                builder: Component {
                    Flickable {
                        objectName: "planBookListView"
                        contentWidth: width
                        contentHeight: books.implicitHeight
                        PlanBookGrid {
                            id: books
                            width: parent.width
                            count: page.rows.length
                            book: function(index) { return page.rows[index] }
                            selectAction: function(index) { pageModel.select(index) }
                            removeAction: function(index) { pageModel.remove(index) }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: addBar
        objectName: "planBookListAddBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: addButton.height + Sizing.dw(16, 12, 16) + Math.max(Sizing.dw(16, 12, 16), WindowInsets.bottomSafeHeight)

        CapsuleButton {
            id: addButton
            objectName: "planBookListAdd"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Sizing.dw(16, 12, 16)
            width: Math.min(parent.width - 2 * Sizing.dw(32, 24, 32), Sizing.dw(360, 320, 360))
            height: Sizing.dw(48, 44, 48)
            text: "添加词书"
            variant: "gradient"
            fontWeight: Font.Bold
            fontSize: Sizing.dw(17, 16, 17)
            onTap: pageModel.addBook()
        }
    }
}
