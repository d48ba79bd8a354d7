import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.VantoAudio
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.ReviewMethod
import Movra.Features.Wordbook.PlanReview

// "/wordbook/plan-review": the plan's review days, one at a time, with the
// day's words, their reviewed marks and the ways to review them. The title
// or (tablet landscape) the day tabs sit in the bar with the review-logic
// button. Back on screen the day's progress is sent and the reviewed marks
// reload (the model).
BackgroundScaffold {
    id: page
    objectName: "planReviewPage"

    property int bookId: 0
    property int bookType: 0

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property bool hasData: pageModel.body === "content"
    readonly property bool hasTabs: hasData && (view.tabs || []).length > 0

    backgroundImage: "qrc:/" + Sizing.pageBgAsset("plan-list")
    backgroundFit: "fitWidth"

    PlanReviewPageModel {
        id: pageModel
        bookId: page.bookId
        bookType: page.bookType
        onScrolledToTop: wordList.scrollToTop()
    }
    RouteVisibleAware {
        visibleOnAppResume: true
        onRouteVisible: pageModel.routeVisible()
    }
    AudioSessionHost { id: pageAudio }

    function tapTab(index) {
        pageAudio.stopPageAudio()
        pageModel.tabsChange(index)
    }

    PlanReviewTabs {
        id: barTabs
        visible: page.landscape && page.hasTabs
        width: Math.min(page.width * 0.5, implicitWidth)
        height: 44
        tabs: page.view.tabs || []
        currentIndex: page.view.tabCurrentIndex || 0
        onTapped: index => page.tapTab(index)
    }

    appBar: CommonNavBar {
        objectName: "planReviewNavBar"
        title: page.landscape ? "" : "计划复习"
        centerView: page.landscape ? barTabs : null
        actions: [
            PlanReviewReviewLogicButton {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                onTapped: pageModel.openReviewMethod()
            }
        ]
    }

    bottomBar: PlanReviewBottomBar {
        width: page.width
        showWordWriting: page.hasData && page.view.showWordWriting === true
        onUnitTraining: pageModel.unitTraining()
        onSeriesOfWords: pageModel.seriesOfWords()
        onFastReview: pageModel.fastReview()
        onDeepReview: pageModel.deepReview()
    }

    PlanReviewTabs {
        id: tabs
        objectName: "planReviewTabs"
        visible: !page.landscape && page.hasTabs
        width: parent.width
        height: visible ? 44 : 0
        tabs: page.view.tabs || []
        currentIndex: page.view.tabCurrentIndex || 0
        onTapped: index => page.tapTab(index)
    }
    TopOperateBar {
        id: topBar
        objectName: "planReviewTopBar"
        anchors.top: tabs.bottom
        width: parent.width
        horizontalPadding: Sizing.dw(16, 12, 16)
        verticalPadding: Sizing.dw(10, 8, 10)
        title: page.view.title || ""
        coverIndex: page.view.coverMode !== undefined ? page.view.coverMode : 1
        coverItemWidth: Sizing.isPad ? CoverModeMetrics.widthFor(Sizing.windowWidth * 0.9 * 0.4)
                                     : CoverModeMetrics.phoneItemWidth()
        onCoverSelected: index => pageModel.sectionChange(index)
    }
    Item {
        id: content
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        PageLoading {
            objectName: "planReviewLoading"
            visible: pageModel.body === "loading"
            width: parent.width
            height: 220
        }
        AppErrorState {
            objectName: "planReviewError"
            visible: pageModel.body === "error"
            anchors.fill: parent
            error: pageModel.loadError
            retryAction: function() { pageModel.retry() }
        }
        PlanReviewWordList {
            id: wordList
            visible: page.hasData
            anchors.fill: parent
            pageModel: pageModel
        }
    }
}
