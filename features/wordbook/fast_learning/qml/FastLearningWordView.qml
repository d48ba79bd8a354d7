import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The detail card: the placeholder while the word's detail loads, the error
// view with retry when it failed, "暂无单词详情" without one, else the
// word-learning learn step (without follow-read) with the spelling entry at
// its top right. A new word or content revision (sessionKey) builds a fresh
// learn view.
//   loading, wordName, detailWord (the detail's word map or null),
//   sessionKey, studyMode, sentencesTypeShow, isSentenceMode, audioType,
//   bookId, selectType, showVideo, showSpellEntry, topGap (NaN: 11 % of the
//   window height), errorMessage ("" none)
//   signals studyModeSelected(mode), sentenceModeToggled(), spellTapped(), retry()
Item {
    id: view
    objectName: "fastLearningWordView"

    property bool loading: false
    property string wordName
    property var detailWord: null
    property string sessionKey
    property int studyMode: 0
    property int sentencesTypeShow: 1
    property bool isSentenceMode: true
    property int audioType: 0
    property int bookId: 0
    property int selectType: 0
    property bool showVideo: true
    property bool showSpellEntry: true
    property real topGap: NaN
    property string errorMessage

    signal studyModeSelected(int mode)
    signal sentenceModeToggled()
    signal spellTapped()
    signal retry()

    readonly property real shownTopGap: isNaN(topGap) ? Sizing.windowHeight * 0.11 : topGap
    readonly property string shown: loading ? "loading"
                                  : errorMessage.length > 0 ? "error"
                                  : detailWord === null || detailWord === undefined ? "empty" : "learn"

    Loader {
        anchors.fill: parent
        sourceComponent: view.shown === "loading" ? skeleton
                         : view.shown === "error" ? failure
                         : view.shown === "empty" ? nothing : null
    }
    Component {
        id: skeleton
        FastLearningDetailSkeleton { wordName: view.wordName; topGap: view.shownTopGap }
    }
    Component {
        id: failure
        AppErrorState {
            objectName: "fastLearningDetailError"
            message: view.errorMessage
            retryAction: function() { view.retry() }
        }
    }
    Component {
        id: nothing
        AppEmptyState { objectName: "fastLearningDetailEmpty"; message: "暂无单词详情" }
    }

    Repeater {
        // One learn view per session key.
        model: view.shown === "learn" ? [view.sessionKey] : []
        Item {
            required property string modelData
            width: view.width
            height: view.height

            WordLearningLearnStep {
                objectName: "fastLearningLearnStep"
                anchors.fill: parent
                word: view.detailWord
                sessionKey: modelData
                studyMode: view.studyMode
                sentencesTypeShow: view.sentencesTypeShow
                isSentenceMode: view.isSentenceMode
                audioType: view.audioType
                bookId: view.bookId
                learningTypeValue: view.selectType
                showVideo: view.showVideo
                audioSession: view.WordLearningAudioScope.scopeSession
                followRead: false
                portraitTopSpacing: view.shownTopGap
                onStudyModeSelected: (mode) => view.studyModeSelected(mode)
                onSentenceModeToggled: view.sentenceModeToggled()
            }
            FastLearningSpellEntry {
                visible: view.showSpellEntry
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: Sizing.rpx(20)
                onTapped: view.spellTapped()
            }
        }
    }
}
