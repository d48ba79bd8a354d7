import QtQuick
import Movra.Features.Wordbook.WordLearning

// The learn step's place in the steps host.
//   model        the page's WordLearningPageModel
//   coordinator  its WordLearningPageCoordinator
//   sessions     the host's six audio sessions (learn, read, practice,
//                spell, write, sentence); session is this step's
//   stepIndex, sessionId, isCurrent (the step is the current one)
Item {
    id: slot
    objectName: "wordLearningLearnSlot"

    property var model: null
    property var coordinator: null
    property var sessions: null
    property var session: null
    property int stepIndex: 0
    property string sessionId
    property bool isCurrent: false

    WordLearningLearnStep {
        id: learnStep
        objectName: "wordLearningLearnStep"
        anchors.fill: parent
        word: slot.model ? slot.model.cardWord : null
        sessionKey: slot.sessionId
        studyMode: slot.model ? slot.model.studyMode : 0
        sentencesTypeShow: slot.model ? slot.model.sentencesTypeShow : 1
        isSentenceMode: slot.model ? slot.model.isSentenceMode : true
        audioType: slot.model ? slot.model.audioType : 0
        bookId: slot.model ? slot.model.bookId : 0
        learningTypeValue: slot.model ? slot.model.wordType : 1
        showVideo: slot.model ? slot.model.showVideo : true
        syllableSplitting: slot.model ? slot.model.syllableSplitting : true
        audioSession: slot.session
        sentenceAudioSession: slot.sessions ? slot.sessions.sentence : null
        // Sentences are scored through the page's evaluateSentenceAudio.
        followRead: slot.model !== null
        onFollowReadTapped: (sentence) => SentenceFollowRead.open(learnStep, slot.session,
                                                                  learnStep.sentenceAudioSession, slot.model, sentence)
        onStudyModeSelected: (mode) => { if (slot.model) slot.model.selectStudyMode(mode) }
        onSentenceModeToggled: if (slot.model) slot.model.toggleSentenceMode()
    }
}
