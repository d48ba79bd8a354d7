import QtQuick
import Movra.Features.Wordbook.WordLearning

// The practice step's place in the steps host.
//   model        the page's WordLearningPageModel
//   coordinator  its WordLearningPageCoordinator
//   sessions     the host's six audio sessions (learn, read, practice,
//                spell, write, sentence); session is this step's
//   stepIndex, sessionId, isCurrent (the step is the current one)
Item {
    id: slot
    objectName: "wordLearningPracticeSlot"

    property var model: null
    property var coordinator: null
    property var sessions: null
    property var session: null
    property int stepIndex: 2
    property string sessionId
    property bool isCurrent: false

    WordLearningPracticeStep {
        id: practiceStep
        anchors.fill: parent
        word: slot.model ? slot.model.cardWord : null
        sessionId: slot.sessionId
        audioSession: slot.session
        onAnswerReported: if (slot.model) slot.model.reportDetailAnswer(WordLearningPracticeStepModel.PracticeAnswerType)
        onNextRequested: if (slot.model) slot.model.selectStep(slot.stepIndex + 1)
    }
}
