import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Sentence

// "/sentence/lecture-text-follow": a tab per page of the unit (none for an
// article), a pager of the selected page's sentence cards (a new one per
// selected page) and the record bar over the page's recorder.
BackgroundScaffold {
    id: page
    objectName: "lectureTextFollowPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var shownState: pageModel.state
    readonly property bool big: Theme.bigWords

    LectureTextFollowDetailsModel {
        id: pageModel
        routeParams: page.routeParams
        recorder: recorder.controller
    }

    Component.onDestruction: pageModel.dispose()

    appBar: CommonNavBar {
        objectName: "followNavBar"
        title: pageModel.title
    }

    bottomBar: FollowRecordBar {
        objectName: "followRecordBar"
        width: page.width
        visible: pageModel.showRecordBar
        height: visible ? implicitHeight : 0
        playback: pageModel.voice.playback
        recording: pageModel.recording
        preparing: pageModel.preparing
        evaluating: pageModel.voice.evaluating
        onStandardTapped: pageModel.playStandard()
        onRecordTapped: pageModel.toggleRecording()
        onOwnTapped: pageModel.playOwnRecording()
    }

    AppAudioRecorder {
        id: recorder
        objectName: "followRecorder"
        width: 0
        height: 0
        recordingFilePrefix: "lecture_text_follow"
        telemetryProperties: ({ module: "sentence", page: "lecture_text_follow_details",
                                target_type: "passageSegment", voice_intent: "assess" })
        onRecorderStateChanged: function(state) { pageModel.recorderPhaseReported(state.phase) }
        onRecordingAccepted: function(path) { pageModel.recordingAccepted(path) }
        onRecordingMessage: function(text) { pageModel.recorderMessage(text) }
        onRecordingInterruption: pageModel.recorderInterrupted()
    }

    PageLoading {
        objectName: "followLoading"
        visible: page.shownState.isLoading && !page.shownState.hasValue
        anchors.centerIn: parent
    }
    AppErrorState {
        objectName: "followError"
        visible: page.shownState.hasError && !page.shownState.hasValue
        anchors.fill: parent
        error: page.shownState.error
        retryAction: function() { pageModel.retry() }
    }
    AppEmptyState {
        objectName: "followEmpty"
        visible: page.shownState.hasValue && page.shownState.value.isEmpty
        anchors.fill: parent
        message: "暂无跟读内容"
    }

    Item {
        id: body
        objectName: "followBody"
        visible: page.shownState.hasValue && !page.shownState.value.isEmpty
        anchors.fill: parent

        CommonTabBar {
            id: tabBar
            objectName: "followTabs"
            visible: pageModel.showTabs && pageModel.tabs !== null
            width: parent.width
            height: visible ? 44 : 0
            appearance: "underline"
            tabs: pageModel.tabNames
            controller: pageModel.tabs
            onTabTapped: index => pageModel.tapTab(index)
        }

        Item {
            id: area
            anchors.top: tabBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width

            PageLoading {
                objectName: "followPageLoading"
                visible: pageModel.pageStatus === "loading"
                anchors.centerIn: parent
            }
            AppErrorState {
                objectName: "followPageError"
                visible: pageModel.pageStatus === "error"
                anchors.fill: parent
                error: pageModel.pageError
                retryAction: function() { pageModel.retryPage() }
            }
            AppEmptyState {
                objectName: "followPageEmpty"
                visible: pageModel.pageStatus === "empty"
                anchors.fill: parent
                message: "暂无跟读内容"
            }

            // A new pager for every selected page.
            Repeater {
                model: pageModel.pageStatus === "data" ? [pageModel.pagerKey] : []
                delegate: ListView {
                    id: pager
                    objectName: "followPager"
                    anchors.fill: parent
                    anchors.margins: Sizing.rpx(30)
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    highlightMoveDuration: 250
                    boundsBehavior: Flickable.StopAtBounds
                    spacing: Sizing.rpx(30)
                    clip: true
                    model: pageModel.cards.length
                    Component.onCompleted: positionViewAtIndex(pageModel.currentIndex, ListView.Beginning)
                    onMovementEnded: pageModel.swipeTo(indexAt(contentX + width / 2, height / 2))
                    Connections {
                        target: pageModel
                        function onStateChanged() {
                            if (pager.currentIndex !== pageModel.currentIndex && !pager.moving)
                                pager.currentIndex = pageModel.currentIndex
                        }
                    }
                    delegate: FollowSentenceCard {
                        required property int index
                        width: pager.width
                        height: pager.height
                        card: pageModel.cards[index] || ({})
                        cardIndex: index
                        count: pageModel.cards.length
                        eyeType: page.shownState.hasValue ? page.shownState.value.eyeType : 1
                        textSelectIndex: pageModel.textSelectIndex
                        isCurrent: index === pageModel.currentIndex
                        evaluating: pageModel.voice.evaluating
                        big: page.big
                        onWordTapped: wordIndex => pageModel.tapWord(wordIndex)
                        onEyeTapped: pageModel.tapEye()
                    }
                }
            }
        }
    }
}
