import QtQuick
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// A wordbook's loaded words: one card per word following the card
// selection, check boxes in edit mode, the delete tile of an expanded card
// behind the remove confirmation, the loading footer while a page loads and
// "暂无数据" without words. The saved wordbooks add the mastered mark (the
// model's toggleMaster after the list's confirmation) and pull to refresh
// (the model's refresh).
Item {
    id: area
    objectName: "customWordbookDetailWordList"

    property var pageModel: null
    property Item pageItem: null
    property string listName: "customWordbookWords"
    property bool masterMark: false
    property bool pullRefresh: false

    readonly property var view: pageModel ? pageModel.view : ({})

    WordListView {
        id: list
        objectName: area.listName
        anchors.fill: parent
        model: area.pageModel ? area.pageModel.words : null
        emptyText: "暂无数据"
        hasMore: area.view.canLoadMore === true
        isLoadingMore: area.view.isLoading === true
        refreshAction: area.pullRefresh ? function() {
            return new Promise(function(resolve) { area.pageModel.refresh(function() { resolve() }) })
        } : null
        loadMoreAction: function() {
            return new Promise(function(resolve) { area.pageModel.loadMore(function() { resolve() }) })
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
                showCheckBox: rowItem.model.showCheckBox
                checked: rowItem.model.checked
                selected: card.selected
                expanded: card.expanded
                revealed: card.revealed
                tapAction: () => area.pageModel.selectWord(rowItem.index)
                revealAction: () => area.pageModel.selectWord(rowItem.index)
                checkAction: () => area.pageModel.toggleCheck(rowItem.index)
                masterAction: area.masterMark ? () => area.pageModel.toggleMaster(rowItem.index) : null
                deleteAction: function() {
                    const model = area.pageModel
                    model.markRemove(rowItem.index)
                    WordListFlows.confirmRemove(area.pageItem, function() { model.cancelRemove() },
                                                function() { model.removeMarked() })
                }
            }
        }
    }
}
