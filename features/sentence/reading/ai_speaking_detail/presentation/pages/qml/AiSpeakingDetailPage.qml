import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoAudio
import Movra.Features.Sentence.AiSpeakingDetail

// "/sentence/ai-speaking-detail": one scene book, its tabs in the bar and
// one page per tab below (a tap jumps, a swipe selects too). Only pages
// visited since the last chapter change build their content, and only the
// shown page's audio scope may play. The end drawer lists the scene books of
// the kind; a pick closes it and goes back to the first tab.
BackgroundScaffold {
    id: page
    objectName: "aiSpeakingDetailPage"

    property var routeParams

    backgroundImage: "qrc:/" + Sizing.aiReadBgAsset
    backgroundFit: "fitWidth"

    AiSpeakingDetailPageModel {
        id: pageModel
        objectName: "aiSpeakingDetailModel"
        routeParams: page.routeParams
    }

    property bool drawerOpen: false
    onDrawerToggled: function(opened) { page.drawerOpen = opened }

    function toggleChapterMenu() {
        if (page.drawerOpen)
            page.closeDrawers()
        else
            page.openEndDrawer()
    }
    function showPage(position) {
        const pages = content.shownView ? content.shownView.pages : null
        if (pages && pages.currentIndex !== position)
            pages.currentIndex = position
    }
    function tapTab(position) {
        pageModel.changeTab(position)
        page.showPage(position)
    }
    function pickChapter(row) {
        pageModel.pickChapter(row)
        page.closeDrawers()
        page.showPage(0)
        pageModel.changeTab(0)
    }

    appBar: ReadingDetailNavBar {
        tabs: pageModel.tabs
        selectedIndex: pageModel.tabIndex
        tabTapAction: function(position) { page.tapTab(position) }
        // The bar's own label sizes: twice them (68 and 72 in the tablet
        // unit) would not fit the 40-high tabs.
        givenHeight: 44
    }

    // Held by a property, outside the body, until the drawer takes it.
    property Item chapterDrawer: AiSpeakingChapterDrawer {
        chapters: pageModel.chapters
        pickAction: function(row) { page.pickChapter(row) }
    }
    endDrawer: pageModel.hasData ? chapterDrawer : null

    AsyncContent {
        id: content
        objectName: "aiSpeakingDetailContent"
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        dataBuilder: Component {
            Item {
                readonly property alias pages: pageView
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0

                ListView {
                    id: pageView
                    objectName: "aiSpeakingDetailPages"
                    anchors.fill: parent
                    anchors.topMargin: Sizing.rpx(30)
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    highlightMoveDuration: 0
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: pageModel.tabs.length
                    currentIndex: 0
                    Component.onCompleted: currentIndex = pageModel.tabIndex
                    onCurrentIndexChanged: pageModel.changeTab(currentIndex)

                    delegate: AudioScopeHost {
                        id: tabScope
                        required property int index
                        objectName: "sceneTabScope" + index
                        width: pageView.width
                        height: pageView.height
                        trackRoute: false
                        selection: pageModel.activeTab
                        value: index

                        readonly property var tab: pageModel.tabs[index] || ({})
                        readonly property bool built: pageModel.builtTabs.indexOf(index) >= 0

                        Loader {
                            objectName: "sceneTabContent" + tabScope.index
                            anchors.fill: parent
                            active: tabScope.built
                            sourceComponent: tabScope.tab.id === 1 ? dialogueTab
                                           : tabScope.tab.id === 4 ? aiChatTab : placeholderTab
                            property Component aiChatTab: AiPracticeTab { sceneId: pageModel.sceneId }
                            property Component dialogueTab: ReadingTab {
                                bookId: pageModel.bookNumber
                                title: pageModel.title
                                chapterMenuShown: pageModel.chapterMenuShown
                                chapterMenuAction: function() { page.toggleChapterMenu() }
                                nextChapterAction: function() { pageModel.nextChapter() }
                            }
                            property Component placeholderTab: SceneTabPlaceholder {
                                tabId: tabScope.tab.id || 0
                                label: tabScope.tab.label || ""
                                bookId: pageModel.bookNumber
                                sceneId: pageModel.sceneId
                                title: pageModel.title
                                catalogueId: 0
                                chapterMenuShown: pageModel.chapterMenuShown
                                chapterMenuAction: function() { page.toggleChapterMenu() }
                                nextChapterAction: function() { pageModel.nextChapter() }
                            }
                        }
                    }
                }
            }
        }
    }
}
