import QtQuick
import Movra.Features.Wordbook.WordLearning

// The read step's place in the steps host.
//   model        the page's WordLearningPageModel
//   coordinator  its WordLearningPageCoordinator
//   sessions     the host's six audio sessions (learn, read, practice,
//                spell, write, sentence); session is this step's
//   stepIndex, sessionId, isCurrent (the step is the current one)
// A scored reading is reported as the read step's answer.
Item {
    id: slot
    objectName: "wordLearningReadSlot"

    property var model: null
    property var coordinator: null
    property var sessions: null
    property var session: null
    property int stepIndex: 1
    property string sessionId
    property bool isCurrent: false

    WordLearningReadStep {
        anchors.fill: parent
        word: slot.model ? slot.model.cardWord : null
        audioType: slot.model ? slot.model.audioType : 0
        sessionId: slot.sessionId
        audioSession: slot.session
        pageModel: slot.model
        isCurrent: slot.isCurrent
        onScored: if (slot.model) slot.model.reportDetailAnswer(WordLearningReadStepModel.ReadAnswerType)
    }
}
