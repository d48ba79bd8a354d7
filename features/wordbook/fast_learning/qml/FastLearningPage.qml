import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import Movra.Features.Wordbook.FastLearning

// "/wordbook/fast-learning": the words of a source card by card. The bar
// shows the position and the settings gear (inactive until cards are
// there); the drawer lists the words; the body is the skeleton, the error
// view, "暂无学习单词" or the recognize or detail card above the bottom
// bar. Progress is sent when the page is covered, left or paused (the
// model).
BackgroundScaffold {
    id: page
    objectName: "fastLearningPage"

    // A router::FastLearningParams.
    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real sideMargin: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)

    backgroundImage: "qrc:/" + Sizing.pageBgAsset(pageModel.planBackground ? "plan-detail" : "study-detail")
    backgroundFit: "fitWidth"

    FastLearningPageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    RouteVisibleAware {
        onRouteHidden: pageModel.flushProgress()
    }
    Component.onDestruction: pageModel.dispose()

    appBar: CommonNavBar {
        objectName: "fastLearningNavBar"
        title: "快速刷词"
        leftText: pageModel.hasData ? page.view.progressText : ""
        backAction: function() { pageModel.back() }
        actions: [
            SettingsButton {
                objectName: "fastLearningSettings"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                size: Sizing.rpx(50)
                opacity: pageModel.hasData ? 1 : 0.5
                onTap: if (pageModel.hasData) pageModel.showSettings()
            }
        ]
    }

    drawer: FastLearningLeftDrawer {
        items: page.view.leftNavList || []
        currentIndex: page.view.cursorIndex !== undefined ? page.view.cursorIndex : 0
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.selectWord(index)
    }
    onDrawerToggled: opened => pageModel.setDrawerOpen(opened)

    Item {
        id: body
        objectName: "fastLearningBody"
        anchors.fill: parent
        WordLearningAudioScope.session: pageModel.audioSession

        FastLearningSkeleton {
            visible: pageModel.body === "loading"
            anchors.fill: parent
            landscape: page.landscape
            sideMargin: page.sideMargin
        }
        AppErrorState {
            objectName: "fastLearningError"
            visible: pageModel.body === "error" || pageModel.body === "message"
            anchors.fill: parent
            message: pageModel.body === "message" ? pageModel.errorMessage : undefined
            error: pageModel.loadError
            retryAction: function() { pageModel.retry() }
        }
        AppEmptyState {
            objectName: "fastLearningEmpty"
            visible: pageModel.body === "empty"
            anchors.fill: parent
            message: "暂无学习单词"
        }

        Item {
            id: content
            objectName: "fastLearningContent"
            visible: pageModel.body === "content"
            anchors.fill: parent

            Item {
                id: cardArea
                objectName: "fastLearningCardArea"
                anchors.top: parent.top
                anchors.bottom: bar.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: page.sideMargin
                anchors.rightMargin: page.sideMargin

                Rectangle {
                    anchors.fill: parent
                    visible: !page.landscape
                    radius: Sizing.rpx(24)
                    color: Theme.colors.surface
                }
                Loader {
                    id: learning
                    objectName: "fastLearningCardSlot"
                    anchors.top: parent.top
                    anchors.bottom: page.landscape ? parent.bottom : wordActions.top
                    width: parent.width
                    sourceComponent: !content.visible ? null
                                     : page.view.detail ? detailCard
                                     : page.view.hasWord ? recognizeCard : noWord
                }
                WordLearningBottomActions {
                    id: wordActions
                    objectName: "fastLearningWordActions"
                    visible: !page.landscape
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    isCollected: page.view.collected === true
                    isMastered: page.view.mastered === true
                    onCollectTapped: pageModel.collect()
                    onMasterTapped: pageModel.master()
                    onDetailTapped: pageModel.openElaboration()
                }
            }

            FastLearningBottomBar {
                id: bar
                anchors.bottom: parent.bottom
                width: parent.width
                landscape: page.landscape
                detail: page.view.detail === true
                isKnow: page.view.isKnow !== undefined ? page.view.isKnow : 1
                isLast: page.view.isLast === true
                collected: page.view.collected === true
                mastered: page.view.mastered === true
                onOpenDrawer: page.openDrawer()
                onCollectTapped: pageModel.collect()
                onMasterTapped: pageModel.master()
                onDetailTapped: pageModel.openElaboration()
                onDontKnow: pageModel.dontKnow()
                onKnow: pageModel.know()
                onMisremember: pageModel.misremember()
                onNext: pageModel.next()
                onComplete: pageModel.complete()
            }
        }
    }

    Component {
        id: recognizeCard
        FastWordView {
            word: page.view.word || ({})
            showImage: page.view.showImage === true
            landscape: page.landscape
            audioType: pageModel.audioType
        }
    }
    Component {
        id: detailCard
        FastLearningWordView {
            loading: page.view.loadingDetail === true
            wordName: page.view.wordName || ""
            detailWord: page.view.hasDetail ? page.view.detailWord : null
            sessionKey: page.view.sessionKey || ""
            studyMode: page.view.studyMode || 0
            sentencesTypeShow: page.view.sentencesTypeShow || 1
            isSentenceMode: page.view.isSentenceMode !== false
            audioType: pageModel.audioType
            bookId: page.view.bookId || 0
            selectType: page.view.selectType || 0
            showVideo: page.view.showVideo === true
            showSpellEntry: true
            errorMessage: page.view.hasError ? page.view.errorMessage : ""
            onStudyModeSelected: mode => pageModel.selectStudyMode(mode)
            onSentenceModeToggled: pageModel.toggleSentenceMode()
            onSpellTapped: pageModel.spell()
            onRetry: pageModel.retryDetail()
        }
    }
    Component {
        id: noWord
        AppEmptyState { objectName: "fastLearningNoWord"; message: "暂无单词" }
    }
}
