import QtQuick
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The shown day's words: the loading animation over an empty list, the
// error view with its retry, else the word list ("暂无复习内容" when empty)
// whose rows follow the card selection and show the review badge.
Item {
    id: area
    objectName: "unitReviewWordList"

    property var pageModel: null

    readonly property var view: pageModel ? pageModel.view : ({})
    readonly property int count: view.wordCount || 0
    readonly property string shown: count === 0 && view.loading ? "loading"
                                    : count === 0 && (view.errorMessage || "") !== "" ? "error" : "list"

    function scrollToTop() {
        if (list.listView)
            list.listView.positionViewAtBeginning()
    }

    PageLoading {
        objectName: "unitReviewListLoading"
        visible: area.shown === "loading"
        width: parent.width
        height: 220
    }
    AppErrorState {
        objectName: "unitReviewListError"
        visible: area.shown === "error"
        anchors.fill: parent
        message: area.view.errorMessage || ""
        retryAction: function() { area.pageModel.refresh() }
    }
    WordListView {
        id: list
        objectName: "unitReviewWords"
        visible: area.shown === "list"
        anchors.fill: parent
        model: area.pageModel ? area.pageModel.words : null
        hasMore: area.view.canLoadMore === true
        isLoadingMore: area.view.loading === true
        emptyView: Component {
            AppEmptyState { message: "暂无复习内容" }
        }
        loadMoreAction: function() {
            return new Promise(function(resolve, reject) {
                area.pageModel.loadMore(function(loaded) { loaded ? resolve() : reject("加载失败") })
            })
        }
        delegate: Item {
            id: rowItem
            required property int index
            required property var model
            width: ListView.view ? ListView.view.width : 0
            height: row.height
            WordSelectionBuilder {
                id: card
                controller: area.pageModel ? area.pageModel.selection : null
                wordId: rowItem.model.wordId
            }
            WordListItem {
                id: row
                width: parent.width
                word: rowItem.model.word
                letterSplits: rowItem.model.letterSplits
                meanings: rowItem.model.meanings
                phonetic: rowItem.model.phonetic
                wordVoice: rowItem.model.wordVoice
                masterStatus: rowItem.model.masterStatus
                collectStatus: rowItem.model.collectStatus
                coverIndex: rowItem.model.coverIndex
                badge: rowItem.model.badge
                selected: card.selected
                expanded: card.expanded
                revealed: card.revealed
                tapAction: () => area.pageModel.selectWord(rowItem.index)
                revealAction: () => area.pageModel.revealWord(rowItem.index)
                masterAction: () => area.pageModel.toggleMaster(rowItem.index)
                collectAction: () => area.pageModel.toggleCollect(rowItem.index)
            }
        }
    }
}
