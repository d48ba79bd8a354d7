import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.UnitStudy

// "/wordbook/unit-study": the units of a book as tabs, the shown unit's
// words with the toolbar, and the bottom bar's four actions. Skeleton,
// error and content cross-fade in 300 ms.
BackgroundScaffold {
    id: page
    objectName: "unitStudyPage"

    property int bookId: 0
    property int bookType: 0
    property string title: ""
    readonly property UnitStudyPageModel model: pageModel
    readonly property var value: pageModel.state
    readonly property var shown: value.hasValue && !value.isLoading && !value.hasError ? value.value : null
    readonly property bool tabsInHeader: Sizing.isPadLandscape

    backgroundImage: "qrc:/" + Sizing.studyListBgAsset
    backgroundFit: "fitWidth"
    appBar: UnitStudyHeader {
        pageTitle: page.title
        courses: page.shown ? page.shown.courses : []
        currentCourseIndex: page.shown ? page.shown.currentCourseIndex : 0
        onCourseTapped: function(index) { pageModel.selectCourse(index) }
    }

    UnitStudyPageModel {
        id: pageModel
        bookId: page.bookId
        bookType: page.bookType
    }

    FadeSwitcher {
        id: body
        objectName: "unitStudyBody"
        anchors.fill: parent
        duration: 300
        key: page.value.isLoading ? "loading" : (page.value.hasError ? "error" : "data")
        sourceComponent: page.value.isLoading ? skeletonView : (page.value.hasError ? errorView : contentView)
    }

    Component {
        id: skeletonView
        UnitStudySkeleton { width: body.width; height: body.height }
    }
    Component {
        id: errorView
        AppErrorState {
            width: body.width
            height: body.height
            error: page.value.error
            retryAction: function() { pageModel.retry() }
        }
    }
    Component {
        id: contentView
        Item {
            objectName: "unitStudyContent"
            width: body.width
            height: body.height

            UnitStudyCourseTabs {
                id: tabs
                width: parent.width
                visible: !page.tabsInHeader
                height: visible ? implicitHeight : 0
                tabs: page.shown ? page.shown.courses : []
                currentIndex: page.shown ? page.shown.currentCourseIndex : 0
                onTabChanged: function(index) { pageModel.selectCourse(index) }
            }
            UnitStudyToolbar {
                id: toolbar
                anchors.top: tabs.bottom
                width: parent.width
                wordsTotal: page.shown ? page.shown.wordsTotal : 0
                coverIndex: page.shown ? page.shown.coverIndex : 0
                filterItems: pageModel.filterLabels
                filterIndex: page.shown ? page.shown.filterIndex : 0
                onCoverSelected: function(index) { pageModel.changeCoverMode(index) }
                onFilterSelected: function(index) { pageModel.changeFilter(index) }
            }
            UnitStudyWordsList {
                anchors.top: toolbar.bottom
                anchors.bottom: bar.top
                width: parent.width
                pageModel: page.model
                emptyImageUrl: page.model.emptyImageUrl
                hasMore: page.shown ? page.shown.hasMore : false
                isLoadingMore: page.shown ? page.shown.isLoadingMore : false
            }
            UnitStudyBottomBar {
                id: bar
                anchors.bottom: parent.bottom
                width: parent.width
                height: implicitHeight + WindowInsets.bottomSafeHeight
                trainingAction: function() { pageModel.openUnitTraining() }
                articlesAction: function() { pageModel.openArticles() }
                quickAction: function() { pageModel.quickStudy() }
                studyAction: function() { pageModel.startStudy() }
            }
        }
    }
}
