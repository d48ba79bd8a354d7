import QtQuick
import Movra.Features.Wordbook.WordLearning

// The spell step's place in the steps host.
//   model        the page's WordLearningPageModel
//   coordinator  its WordLearningPageCoordinator
//   sessions     the host's six audio sessions (learn, read, practice,
//                spell, write, sentence); session is this step's
//   stepIndex, sessionId, isCurrent (the step is the current one)
Item {
    id: slot
    objectName: "wordLearningSpellSlot"

    property var model: null
    property var coordinator: null
    property var sessions: null
    property var session: null
    property int stepIndex: 3
    property string sessionId
    property bool isCurrent: false

    WordLearningSpellStep {
        id: spellStep
        anchors.fill: parent
        word: slot.model ? slot.model.cardWord : null
        sessionId: slot.sessionId
        audioType: slot.model ? slot.model.audioType : 0
        audioSession: slot.session
        isCurrent: slot.isCurrent
        onAnswerReported: if (slot.model) slot.model.reportDetailAnswer(WordLearningSpellStepModel.SpellAnswerType)
        onWrongAttempt: if (slot.model) slot.model.addErrorWord()
        onCompleted: if (slot.model) slot.model.selectStep(slot.stepIndex + 1)
    }
}
