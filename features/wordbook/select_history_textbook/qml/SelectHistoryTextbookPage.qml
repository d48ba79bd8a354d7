import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SelectHistoryTextbook

// "/wordbook/select-history-textbook": the textbooks studied before, page
// by page with their progress; a tap on a card other than the first makes
// that book current again.
BackgroundScaffold {
    id: page
    objectName: "selectHistoryTextbookPage"

    backgroundImage: "qrc:/" + Sizing.changeBookBgAsset
    backgroundFit: "cover"
    appBar: CommonNavBar { title: "历史教材" }

    SelectHistoryTextbookPageModel { id: pageModel }

    AsyncContent {
        id: content
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        isEmpty: function(data) { return data.count === 0 }
        loadingBuilder: Component { HistoryBookSkeleton { width: parent.width; height: parent.height } }
        emptyBuilder: Component { HistoryBookEmpty { width: parent.width; height: parent.height } }
        dataBuilder: Component {
            AppRefresh {
                id: refresh
                objectName: "historyBookList"
                width: parent.width
                height: parent.height
                hasMore: pageModel.canLoadMore
                isLoading: pageModel.loadingMore
                loadMoreAction: function() {
                    return new Promise(function(resolve, reject) {
                        pageModel.loadMore(function(loaded) { loaded ? resolve() : reject("加载失败") })
                    })
                }
                builder: Component {
                    ListView {
                        objectName: "historyBookListView"
                        model: pageModel.books
                        spacing: Sizing.dw(12, 10, 12)
                        topMargin: Sizing.dw(12, 10, 12)
                        bottomMargin: WindowInsets.bottomSafeHeight + Sizing.dw(16, 12, 16)
                        delegate: HistoryBookCard {
                            x: Sizing.dw(16, 12, 16)
                            width: ListView.view.width - 2 * x
                            height: implicitHeight
                            bookName: model.bookName
                            bookDesc: model.bookDesc
                            bookCover: model.bookCover
                            wordsNum: model.wordsNum
                            studyNum: model.studyNum
                            masterNum: model.masterNum
                            isCurrent: model.isCurrent
                            tapAction: function() { page.choose(index) }
                        }
                    }
                }
            }
        }
    }

    function choose(index) {
        if (index !== 0)
            pageModel.choose(index)
    }
}
