import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Reading

// "/reading": the top bar, then signed out the login prompt, signed in the
// tab's content (hero, module cards, the active module's panel) with its
// skeleton, its error view and pull refresh. The shelf is asked again each
// time the tab shows.
BackgroundScaffold {
    id: page
    objectName: "readingTabPage"

    readonly property alias model: tabModel
    readonly property alias actions: tabActions

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"
    appBar: ReadingTopNav {
        width: page.width
        searchAction: function() { tabActions.openSearch() }
        shelfAction: function() { tabActions.openShelf() }
    }

    ReadingTabModel { id: tabModel }
    ReadingTabActions { id: tabActions }

    RouteVisibleAware {
        visibleOnAppResume: true
        onRouteVisible: {
            if (tabModel.signedIn)
                tabActions.refreshOnVisible()
        }
    }

    readonly property real sideMargin: page.width * (Sizing.isPad ? 0.05 : 0.03)

    AppEmptyState {
        objectName: "readingSignedOut"
        anchors.fill: parent
        visible: !tabModel.signedIn
        message: "登录后查看阅读内容"
        actionText: "去登录"
        action: function() { tabActions.openLogin() }
    }

    AsyncContent {
        id: content
        objectName: "readingContent"
        anchors.fill: parent
        visible: tabModel.signedIn
        value: tabModel.state
        retryAction: function() { tabModel.retryPage() }
        transitionView: FadeSwitcher { duration: 300 }
        loadingBuilder: Component {
            ReadingTabSkeleton { width: parent.width; height: parent.height; sideMargin: page.sideMargin }
        }
        dataBuilder: Component {
            AppRefresh {
                objectName: "readingRefresh"
                width: parent.width
                height: parent.height
                refreshAction: function() {
                    return new Promise(function(resolve, reject) {
                        tabModel.refresh(function(refreshed) { refreshed ? resolve() : reject("刷新失败") })
                    })
                }
                builder: Component {
                    Flickable {
                        objectName: "readingList"
                        flickableDirection: Flickable.VerticalFlick
                        contentWidth: width
                        contentHeight: sections.height + WindowInsets.bottomSafeHeight
                        ReadingHomeSections {
                            id: sections
                            width: parent.width
                            sideMargin: page.sideMargin
                            tab: content.shownData || ({})
                            books: tabModel.books
                            actions: ({
                                hero: function(type) { tabActions.openHero(type) },
                                module: function(index) { tabModel.switchModule(index) },
                                menu: function(index) { tabModel.menuChange(index) },
                                book: function(book) { tabActions.openBook(book) },
                                retryPanel: function() { tabModel.retryPanel() },
                                gradeBookSheet: function() { tabActions.openGradeBookSheet(page) },
                                gradeSheet: function() { tabActions.openGradeSheet(page) }
                            })
                        }
                    }
                }
            }
        }
    }
}
