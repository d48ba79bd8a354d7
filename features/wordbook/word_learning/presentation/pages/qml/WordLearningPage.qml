import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The page of "/wordbook/detail": the top bar with the list's title, and
// the body from the controller's state: the skeleton while loading, the
// error view with retry when the load failed or the state carries an error
// message, "暂无数据" without words, else the loaded content. It saves the
// pupil's progress when a page is pushed over it, when the application
// pauses and when it goes (the model).
BackgroundScaffold {
    id: page
    objectName: "wordLearningPage"

    // A WordLearningParams, from the route.
    property var routeParams
    property bool firstFrameDone: false
    readonly property alias model: pageModel
    readonly property var keyboardAvoidance: pageModel.coordinator ? pageModel.coordinator.keyboardAvoidance : null
    readonly property string shownBody: pageModel.status !== "data" ? pageModel.status
                                   : pageModel.hasErrorMessage ? "message"
                                   : pageModel.word === null && pageModel.tabCount === 0 ? "empty" : "content"

    backgroundImage: "qrc:/" + (pageModel.planBackground ? Sizing.pageBgAsset("plan-detail")
                                                         : Sizing.studyDetailBgAsset)
    backgroundFit: "fitWidth"
    contentLift: keyboardAvoidance ? keyboardAvoidance.lift : undefined
    appBar: WordLearningTopBar {
        title: pageModel.unitTitle
        onBackTapped: if (typeof router !== "undefined" && router) router.pop()
        onSettingsTapped: WordLearningSheets.showSettings(page)
    }

    WordLearningPageModel {
        id: pageModel
        item: page
        routeParams: page.routeParams
    }
    RouteVisibleAware {
        onRouteHidden: pageModel.flushProgress()
    }
    Connections {
        target: page.Window.window
        enabled: !page.firstFrameDone
        function onFrameSwapped() { page.firstFrameDone = true }
    }

    FirstUseGuide {
        anchors.fill: parent
        kind: "learning"
        firstFrameDone: page.firstFrameDone
        promotionDone: true

        Loader {
            id: bodySlot
            objectName: "wordLearningBody"
            anchors.fill: parent
            sourceComponent: page.shownBody === "loading" ? skeletonView
                             : page.shownBody === "error" || page.shownBody === "message" ? errorView
                             : page.shownBody === "empty" ? emptyView : loadedView
        }
    }

    Component {
        id: skeletonView
        WordLearningSkeleton {
            showTabs: !pageModel.singleWord
            showNavigation: !pageModel.singleWord
        }
    }
    Component {
        id: errorView
        AppErrorState {
            objectName: "wordLearningError"
            message: page.shownBody === "message" ? pageModel.errorMessage : undefined
            error: pageModel.loadError
            retryAction: function() { pageModel.retry() }
        }
    }
    Component {
        id: emptyView
        AppEmptyState {
            objectName: "wordLearningEmpty"
            message: "暂无数据"
        }
    }
    Component {
        id: loadedView
        WordLearningLoadedContent { model: pageModel }
    }
}
