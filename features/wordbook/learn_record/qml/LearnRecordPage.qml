import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.LearnRecord

// "/wordbook/learning-record": a book's words by study record, one server
// tab at a time, with the cover switch and the study bar. Back on screen
// the tabs and the words load again.
BackgroundScaffold {
    id: page
    objectName: "learnRecordPage"

    property var routeParams
    readonly property LearnRecordPageModel model: pageModel
    readonly property var value: pageModel.state
    readonly property var shown: value.hasValue ? value.value : null
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)

    backgroundImage: "qrc:/" + Sizing.studyListBgAsset
    backgroundFit: "fitWidth"
    appBar: LearnRecordHeader {
        width: page.width
        title: pageModel.title
        inset: page.inset
        tabs: page.shown ? page.shown.tabs : []
        wordsTotal: page.shown ? page.shown.wordsTotal : 0
        coverIndex: page.shown ? page.shown.showCurrentIndex : 0
        tabController: pageModel.tabController
        onTabTapped: function(index) { pageModel.switchTab(index) }
        onCoverSelected: function(index) { pageModel.changeCoverMode(index) }
    }
    bottomBar: LearnRecordBottomBar {
        width: page.width
        height: implicitHeight + WindowInsets.bottomSafeHeight
        trainingAction: function() { pageModel.openUnitTraining() }
        quickAction: function() { pageModel.fastLearning() }
        studyAction: function() { pageModel.startStudy() }
    }

    LearnRecordPageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    AsyncContent {
        id: body
        objectName: "learnRecordBody"
        anchors.fill: parent
        value: page.value
        retryAction: function() { pageModel.retry() }
        dataBuilder: Component {
            Item {
                width: body.width
                height: body.height
                WordListView {
                    objectName: "learnRecordWordList"
                    x: page.inset
                    width: parent.width - 2 * page.inset
                    height: parent.height
                    model: pageModel.words
                    emptyText: "暂无数据"
                    hasMore: page.shown ? page.shown.canLoadMore : false
                    isLoadingMore: page.shown ? page.shown.loadingMore : false
                    loadMoreAction: function() {
                        return new Promise(function(resolve) { pageModel.loadMore(function() { resolve() }) })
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
                        badge: model.badge
                        tapAction: function() { pageModel.selectWord(index) }
                        masterAction: function() { pageModel.toggleMaster(index) }
                        collectAction: function() { pageModel.toggleCollect(index) }

                        WordSelectionBuilder {
                            id: card
                            controller: pageModel.selection
                            wordId: model.wordId
                        }
                    }
                }
            }
        }
    }
}
