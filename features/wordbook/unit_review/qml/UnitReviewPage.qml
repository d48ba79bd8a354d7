import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.VantoAudio
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.ReviewMethod
import Movra.Features.Wordbook.UnitReview

// "/wordbook/unit-review": a book's review days, one at a time, with the
// day's words and the ways to review them. The title or (tablet landscape)
// the day tabs sit in the bar with the review-logic button; the skeleton
// shows only while the page is first built. Back on screen the day's
// progress is sent and the list reloads silently (the model).
BackgroundScaffold {
    id: page
    objectName: "unitReviewPage"

    property int bookId: 0
    property int bookType: 0

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property bool hasData: pageModel.body === "content"

    backgroundImage: "qrc:/" + Sizing.pageBgAsset("study-list")
    backgroundFit: "fitWidth"

    UnitReviewPageModel {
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

    UnitReviewDayTabs {
        id: barTabs
        visible: page.landscape && page.hasData
        width: Math.min(page.width * 0.5, implicitWidth)
        height: 44
        tabs: page.view.tabs || []
        currentIndex: page.view.tabCurrentIndex || 0
        onTapped: index => page.tapTab(index)
    }

    appBar: CommonNavBar {
        objectName: "unitReviewNavBar"
        title: page.landscape ? "" : "单元复习"
        centerView: page.landscape ? barTabs : null
        actions: [
            PlanReviewReviewLogicButton {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                onTapped: pageModel.openReviewMethod()
            }
        ]
    }

    bottomBar: UnitReviewBottomBar {
        width: page.width
        showWordWriting: page.hasData && page.view.showWordWriting === true
        onSpecialTraining: pageModel.specialTraining()
        onWordSeries: pageModel.wordSeries()
        onQuickReview: pageModel.quickReview()
        onDeepReview: pageModel.deepReview()
    }

    UnitReviewSkeleton {
        visible: pageModel.body === "loading"
        anchors.fill: parent
        showTabs: !page.landscape
    }
    AppErrorState {
        objectName: "unitReviewError"
        visible: pageModel.body === "error"
        anchors.fill: parent
        error: pageModel.loadError
        retryAction: function() { pageModel.retry() }
    }
    Item {
        objectName: "unitReviewBody"
        visible: page.hasData
        anchors.fill: parent

        UnitReviewDayTabs {
            id: tabs
            objectName: "unitReviewTabs"
            visible: !page.landscape
            width: parent.width
            height: page.landscape ? 0 : 44
            tabs: page.view.tabs || []
            currentIndex: page.view.tabCurrentIndex || 0
            onTapped: index => page.tapTab(index)
        }
        TopOperateBar {
            id: topBar
            objectName: "unitReviewTopBar"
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
        UnitReviewWordList {
            id: wordList
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            pageModel: page.model
        }
    }
}
