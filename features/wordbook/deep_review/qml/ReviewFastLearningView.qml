import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import Movra.Features.Wordbook.FastLearning

// The re-learn step: the fast-learning word card in the step's audio scope,
// the word actions and the next button. Property: step (a
// ReviewFastLearningStep). Signal: elaborate(wordId).
Item {
    id: view
    objectName: "reviewFastLearningView"

    property var step: null
    property var audioSession: null
    readonly property string body: step ? step.body : "loading"
    readonly property var card: step ? step.card : ({})

    signal elaborate(int wordId)

    PageLoading {
        anchors.centerIn: parent
        visible: view.body === "loading"
    }
    AppErrorState {
        anchors.fill: parent
        visible: view.body === "error"
        message: view.step ? view.step.errorMessage : ""
        retryAction: () => view.step.retry()
    }
    AppEmptyState {
        anchors.centerIn: parent
        visible: view.body === "empty"
        message: "暂无单词"
    }

    Column {
        anchors.fill: parent
        visible: view.body === "card"
        spacing: Sizing.rpx(20)

        Item {
            width: parent.width
            height: parent.height - actions.height - next.height - Sizing.rpx(40)
            WordLearningAudioScope.session: view.audioSession
            FastLearningWordView {
                anchors.fill: parent
                loading: view.card.loadingDetail === true
                wordName: view.card.wordName || ""
                detailWord: view.card.hasDetail ? view.card.detailWord : null
                sessionKey: view.card.sessionKey || ""
                studyMode: view.card.studyMode || 0
                sentencesTypeShow: view.card.sentencesTypeShow || 1
                isSentenceMode: view.card.isSentenceMode !== false
                bookId: view.card.bookId || 0
                selectType: view.card.selectType || 0
                showVideo: true
                showSpellEntry: false
                topGap: view.height * 0.05
                errorMessage: view.card.detailError || ""
                onStudyModeSelected: mode => view.step.selectStudyMode(mode)
                onSentenceModeToggled: view.step.toggleSentenceMode()
                onRetry: view.step.retryDetail()
            }
        }
        WordLearningBottomActions {
            id: actions
            width: parent.width
            isCollected: view.card.collected === true
            isMastered: view.card.mastered === true
            onCollectTapped: view.step.toggleCollect()
            onMasterTapped: view.step.toggleMaster()
            onDetailTapped: {
                if ((view.card.wordBasicId || 0) !== 0)
                    view.elaborate(view.card.wordBasicId)
            }
        }
        Rectangle {
            id: next
            objectName: "reviewFastLearningNext"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Sizing.rpx(400)
            height: Sizing.rpx(88)
            radius: height / 2
            color: Theme.colors.brandOrangeDeep
            Text {
                anchors.centerIn: parent
                text: view.step ? view.step.buttonText : ""
                textFormat: Text.PlainText
                color: Theme.colors.white
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(32)
            }
            TapHandler { onTapped: view.step.next() }
        }
    }
}
