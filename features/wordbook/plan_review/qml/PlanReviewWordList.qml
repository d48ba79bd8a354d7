import QtQuick
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The shown day's words ("暂无数据" when none), paged while more may come;
// rows follow the card selection and show the reviewed badge.
Item {
    id: area
    objectName: "planReviewWordList"

    property var pageModel: null

    readonly property var view: pageModel ? pageModel.view : ({})

    function scrollToTop() {
        if (list.listView)
            list.listView.positionViewAtBeginning()
    }

    WordListView {
        id: list
        objectName: "planReviewWords"
        anchors.fill: parent
        model: area.pageModel ? area.pageModel.words : null
        hasMore: area.view.canLoadMore === true
        isLoadingMore: area.view.loadingMore === true
        emptyView: Component {
            AppEmptyState { message: "暂无数据" }
        }
        loadMoreAction: function() {
            return new Promise(function(resolve) {
                area.pageModel.loadMore(function() { resolve() })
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
                tapAction: () => area.pageModel.selectWord(rowItem.model.wordId)
                revealAction: () => area.pageModel.zhShowChange(rowItem.model.wordId)
                masterAction: () => area.pageModel.toggleMaster(rowItem.model.wordId)
                collectAction: () => area.pageModel.toggleCollect(rowItem.model.wordId)
            }
        }
    }
}
