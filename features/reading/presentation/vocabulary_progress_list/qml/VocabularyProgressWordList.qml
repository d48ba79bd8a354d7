import QtQuick
import Movra.Features.Wordbook.WordKit

// The progress lists' words: `pageModel`'s rows, each in its card
// selection, paged and refreshed through the page model; `shown` is the
// state's value (canLoadMore, isLoading).
WordListView {
    id: list
    objectName: "vocabularyProgressWordList"

    property var pageModel: null
    property var shown: null

    model: pageModel ? pageModel.words : null
    emptyText: "暂无数据"
    hasMore: shown ? shown.canLoadMore : false
    isLoadingMore: shown ? shown.isLoading : false
    refreshAction: function() {
        return new Promise(function(resolve) { list.pageModel.refresh(function() { resolve() }) })
    }
    loadMoreAction: function() {
        return new Promise(function(resolve) { list.pageModel.loadMore(function() { resolve() }) })
    }
    delegate: WordListItem {
        width: ListView.view ? ListView.view.width : 0
        word: model.word
        letterSplits: model.letterSplits
        meanings: model.meanings
        phonetic: model.phonetic
        wordVoice: model.wordVoice
        masterStatus: model.masterStatus
        collectStatus: model.collectStatus
        coverIndex: model.coverIndex
        selected: card.selected
        expanded: card.expanded
        revealed: card.revealed
        tapAction: function() { list.pageModel.selectWord(index) }
        masterAction: function() { list.pageModel.toggleMaster(index) }
        collectAction: function() { list.pageModel.toggleCollect(index) }
        deleteAction: list.pageModel.mastered ? function() { list.pageModel.removeWord(index) } : null

        WordSelectionBuilder {
            id: card
            controller: list.pageModel.selection
            wordId: model.wordId
        }
    }
}
