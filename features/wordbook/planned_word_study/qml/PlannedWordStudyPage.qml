import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.PlannedWordStudy

// "/wordbook/work-plan": today's planned words of the plan book with the
// studied count, the cover modes and the ways to learn them. Back on
// screen the pending progress is sent and the plan-study badges follow
// (the model); the list keeps its scroll and selection.
BackgroundScaffold {
    id: page
    objectName: "plannedWordStudyPage"

    property int bookId: 0
    property int bookType: 0

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.body === "content"

    backgroundImage: "qrc:/" + Sizing.planListBgAsset
    backgroundFit: "fitWidth"

    PlannedWordStudyPageModel {
        id: pageModel
        bookId: page.bookId
        bookType: page.bookType
    }
    RouteVisibleAware {
        visibleOnAppResume: true
        onRouteVisible: pageModel.routeVisible()
    }

    appBar: CommonNavBar {
        objectName: "plannedWordStudyNavBar"
        title: "计划学习"
    }

    bottomBar: PlannedWordStudyBottomBar {
        width: page.width
        showWordWriting: page.hasData && page.view.showWordWriting === true
        onUnitTraining: pageModel.unitTraining()
        onSeriesOfWords: pageModel.seriesOfWords()
        onFastLearning: pageModel.fastLearning()
        onStartStudy: pageModel.startStudy()
    }

    TopOperateBar {
        id: topBar
        objectName: "plannedWordStudyTopBar"
        width: parent.width
        horizontalPadding: Sizing.dw(16, 12, 16)
        verticalPadding: Sizing.dw(10, 8, 10)
        title: page.view.title || ""
        coverIndex: page.view.coverMode || 0
        coverItemWidth: Sizing.isPad ? CoverModeMetrics.widthFor(Sizing.windowWidth * 0.9 * 0.4)
                                     : CoverModeMetrics.phoneItemWidth()
        onCoverSelected: index => pageModel.sectionChange(index)
    }
    Item {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        PageLoading {
            objectName: "plannedWordStudyLoading"
            visible: pageModel.body === "loading"
            width: parent.width
            height: 220
        }
        AppErrorState {
            objectName: "plannedWordStudyError"
            visible: pageModel.body === "error"
            anchors.fill: parent
            error: pageModel.loadError
            retryAction: function() { pageModel.retry() }
        }
        WordListView {
            id: list
            objectName: "plannedWordStudyWords"
            visible: page.hasData
            anchors.fill: parent
            model: pageModel.words
            hasMore: page.view.canLoadMore === true
            isLoadingMore: page.view.loadingMore === true
            emptyView: Component {
                AppEmptyState { message: "暂无数据" }
            }
            loadMoreAction: function() {
                return new Promise(function(resolve) { pageModel.loadMore(function() { resolve() }) })
            }
            delegate: Item {
                id: rowItem
                required property int index
                required property var model
                width: ListView.view ? ListView.view.width : 0
                height: row.height
                WordSelectionBuilder {
                    id: card
                    controller: pageModel.selection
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
                    tapAction: () => pageModel.selectWord(rowItem.model.wordId)
                    revealAction: () => pageModel.zhShowChange(rowItem.model.wordId)
                    masterAction: () => pageModel.toggleMaster(rowItem.model.wordId)
                    collectAction: () => pageModel.toggleCollect(rowItem.model.wordId)
                }
            }
        }
    }
}
