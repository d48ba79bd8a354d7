import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The page of "/wordbook": the header above the content block, in the
// portrait layout (phone, tablet portrait) or the landscape layout. The
// content cross-fades between the controller's error view ("error") and
// the layout's content ("content" once a book is shown). Every action goes
// to the tab actions. The first-use guide wraps the page and follows
// `routeCurrent`, `firstFrameDone` and `entryPrepared` (the promotion step
// has ended).
BackgroundScaffold {
    id: page
    objectName: "wordbookTabPage"

    readonly property int layoutMode: Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0
    readonly property bool landscape: layoutMode === 2
    property bool entryPrepared: false
    property bool routeCurrent: true
    property bool firstFrameDone: false
    // The page shows once the home has what the book card needs, or after
    // `skeletonDelay` ms with the skeletons: a quick load then draws the
    // loaded page at once instead of skeletons replaced a moment later.
    property int skeletonDelay: 150
    readonly property bool homeSettled: homeModel.hasError
                                        || (homeModel.hasStage && (!homeModel.hasBook || !homeModel.bookHasId
                                                                   || homeModel.bookSectionReady))
    property bool contentDue: homeSettled
    readonly property alias home: homeModel
    readonly property alias actions: tabActions
    readonly property Item profileAnchor: header.userEntry
    readonly property Item contentItem: switcher.currentItem
    signal firstFrameShown()

    backgroundImage: landscape ? "qrc:/assets/image/word-book/landscape_bk.png"
                               : "qrc:/assets/image/word-book/home-bg.png"
    backgroundFit: "fill"
    visible: contentDue

    WordbookHomeModel { id: homeModel; wantsSelfBook: page.layoutMode !== 0 }
    WordbookTabActions {
        id: tabActions
        view: page
        onPromotionResolved: page.entryPrepared = true
    }
    RouteVisibleAware {
        onRouteVisible: { page.routeCurrent = true; homeModel.refreshBookInfo() }
        onRouteHidden: page.routeCurrent = false
    }
    Timer {
        interval: page.skeletonDelay
        running: !page.contentDue
        onTriggered: page.contentDue = true
    }
    // Once shown, the page stays shown (a retry or a refresh loads again).
    onHomeSettledChanged: if (homeSettled) contentDue = true
    Component.onCompleted: if (homeSettled) contentDue = true
    // The first frame that shows the page.
    Connections {
        target: page.Window.window
        enabled: !page.firstFrameDone && page.visible
        function onFrameSwapped() {
            if (page.firstFrameDone)
                return
            page.firstFrameDone = true
            page.firstFrameShown()
            tabActions.resolvePromotionSource()
        }
    }

    // The guide scrolls each of its targets into view; once it ends the
    // home's lists return to where the pupil left them.
    readonly property bool guideOpen: guide.guideOpen
    property var scrollBeforeGuide: []
    onGuideOpenChanged: {
        if (guideOpen) {
            const content = switcher.currentItem
            const views = content && content.scrollViews ? content.scrollViews : []
            scrollBeforeGuide = views.filter(view => view !== null).map(view => ({ view: view, y: view.contentY }))
            return
        }
        for (const kept of scrollBeforeGuide)
            if (kept.view)
                kept.view.contentY = kept.y
        scrollBeforeGuide = []
    }

    function refresh() {
        return new Promise((resolve, reject) => homeModel.refresh(resolve, reject))
    }
    function showBookNamePopup() {
        Dialogs.open(Qt.resolvedUrl("BookNamePopup.qml"), { book: homeModel.book },
                     { barrierOpacity: 0.6, barrierDismissible: true, opener: page })
    }

    // The home guide: once the first frame is shown and the promotion step
    // has ended, while the page is current and its three targets are built.
    FirstUseGuide {
        id: guide
        objectName: "wordbookHomeGuide"
        anchors.fill: parent
        kind: "home"
        firstFrameDone: page.firstFrameDone
        promotionDone: page.entryPrepared
        routeCurrent: page.routeCurrent

        Item {
            id: frame
            anchors.fill: parent
            anchors.leftMargin: page.landscape ? 58 : Sizing.dw(45, 14, 45)
            anchors.rightMargin: page.landscape ? 60 : Sizing.dw(45, 14, 45)
            anchors.topMargin: page.landscape ? 15 : Sizing.dw(15, 0, 15)

            WordbookHomeHeader {
                id: header
                width: parent.width
                height: implicitHeight
                userAction: function(anchor) { tabActions.handleProfileTap(anchor) }
                searchAction: function() { tabActions.openWordSearch() }
            }

            FadeSwitcher {
                id: switcher
                objectName: "wordbookHomeContent"
                anchors.top: header.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: false
                duration: 300
                key: homeModel.hasError ? "error" : homeModel.hasBook ? "content" : undefined
                sourceComponent: !page.contentDue ? null
                                 : homeModel.hasError ? errorView : page.landscape ? landscapeContent : portraitContent
            }
        }
    }

    Component {
        id: errorView
        AppErrorState {
            objectName: "wordbookHomeError"
            width: switcher.width
            height: switcher.height
            error: homeModel.error
            retryAction: function() { return page.refresh() }
        }
    }
    Component {
        id: portraitContent
        WordbookHomePortraitContent {
            width: switcher.width
            height: switcher.height
            home: homeModel
            actions: tabActions
            bookView: bookSlot
            showGameBanner: homeModel.showGameEntry
            refreshAction: function() { return page.refresh() }
        }
    }
    Component {
        id: landscapeContent
        WordbookHomeLandscapeContent {
            width: switcher.width
            height: switcher.height
            home: homeModel
            actions: tabActions
            bookView: bookSlot
            refreshAction: function() { return page.refresh() }
        }
    }

    // The book slot: the skeleton until the home has loaded, the
    // select-book card without a current book (or one without an id), else
    // the book section.
    Component {
        id: bookSlot
        Loader {
            sourceComponent: !homeModel.hasStage ? bookSkeleton
                             : !homeModel.hasBook || !homeModel.bookHasId ? selectBook : bookSection
        }
    }
    Component {
        id: bookSkeleton
        WordbookHomeSectionSkeleton { kind: "book" }
    }
    Component {
        id: selectBook
        WordbookHomeSelectBookCard { selectBookAction: function() { tabActions.openSelectBook() } }
    }
    Component {
        id: bookSection
        WordbookBookSection {
            home: homeModel
            showEstimatedTime: page.layoutMode === 0
            bookNameAction: function() { page.showBookNamePopup() }
            switchTextbookAction: function() { tabActions.openSelectBook() }
            heatmapAction: function() { tabActions.openHeatmap() }
            learningRecordAction: function() { tabActions.openLearningRecord(-1) }
            statisticAction: function(tabIndex) { tabActions.openLearningRecord(tabIndex) }
            clearRecordAction: function() { tabActions.clearRecord() }
            unitStudyAction: function() { tabActions.openUnitStudy() }
            unitReviewAction: function() { tabActions.openUnitReview() }
        }
    }
}
