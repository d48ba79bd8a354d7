import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.FrequencyHeatmap

// The list mode: the shared word list, each row with its hot band at the
// right edge and following the selection by itself; no delete action.
WordListView {
    id: list
    objectName: "frequencyWordView"

    property var pageModel: null

    model: pageModel ? pageModel.words : null
    emptyText: "暂无数据"
    refreshAction: function() {
        return new Promise(function(resolve, reject) {
            list.pageModel.refresh(function(ok) { ok ? resolve() : reject() })
        })
    }
    loadMoreAction: function() {
        return new Promise(function(resolve, reject) {
            list.pageModel.loadMore(function(ok) { ok ? resolve() : reject() })
        })
    }
    delegate: WordListItem {
        id: row
        width: ListView.view ? ListView.view.width : 0
        word: model.word
        letterSplits: model.letterSplits
        meanings: model.meanings
        phonetic: model.phonetic
        wordVoice: model.wordVoice
        masterStatus: model.masterStatus
        collectStatus: model.collectStatus
        selected: card.selected
        expanded: card.expanded
        rightReserve: hot.width
        // The list preset's sizes; the word is bold except on the phone.
        style: {
            const s = WordListItemStyles.workList(Sizing.units, Theme.bigWords, card.selected)
            s.wordFontWeight = Sizing.isPad ? 700 : 400
            return s
        }
        tapAction: function() { list.pageModel.selectRow(index) }
        masterAction: function() { list.pageModel.toggleMaster(index) }
        collectAction: function() { list.pageModel.toggleCollect(index) }

        WordSelectionBuilder {
            id: card
            controller: list.pageModel ? list.pageModel.selection : null
            wordId: model.wordId
        }
        FrequencyHotView {
            id: hot
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: row.inset
            examFreqColor: model.examFreqColor
            examCount: model.examCount
            rowSelected: card.selected
            tapAction: function() { list.pageModel.selectRow(index) }
        }
    }
}
