import QtQuick
import Movra.Features.Wordbook.WordLearning

// The write step's place in the steps host.
//   model        the page's WordLearningPageModel
//   coordinator  its WordLearningPageCoordinator
//   sessions     the host's six audio sessions (learn, read, practice,
//                spell, write, sentence); session is this step's
//   stepIndex, sessionId, isCurrent (the step is the current one)
// A right answer counts the word (handleOverLeadning); the success sound's
// end moves to the next word when the pupil's setting asks for it.
Item {
    id: slot
    objectName: "wordLearningWriteSlot"

    property var model: null
    property var coordinator: null
    property var sessions: null
    property var session: null
    property int stepIndex: 4
    property string sessionId
    property bool isCurrent: false

    WordLearningWriteStep {
        anchors.fill: parent
        pageModel: slot.model
        sessionId: slot.sessionId
        isCurrent: slot.isCurrent
        session: slot.session
        avoidance: slot.coordinator ? slot.coordinator.keyboardAvoidance : null
        onRightAnswered: if (slot.model) slot.model.handleOverLeadning()
        onCompleted: if (slot.model) slot.model.writeCompleted()
    }
}
