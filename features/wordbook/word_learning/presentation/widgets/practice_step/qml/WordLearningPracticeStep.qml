import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The practise step ("练"): the word at the top, its answer cards at the
// bottom, the free space between them. A wrong card stays marked while the
// pupil tries again; the right card is marked, the ding plays and after a
// second nextRequested asks for the spell step. The logic is
// WordLearningPracticeStepModel.
//   word          the selected word's bean map (null: no options)
//   sessionId     the word session's id (the host makes a new step per id)
//   audioSession  the step's AudioSession (QObject)
// Signals: answerReported(right) for every choice, nextRequested().
Item {
    id: step
    objectName: "wordLearningPracticeStep"

    property var word: null
    property string sessionId
    property var audioSession: null

    signal answerReported(bool right)
    signal nextRequested()

    readonly property alias model: logic

    WordLearningPracticeStepModel {
        id: logic
        word: step.word || ({})
        audioSession: step.audioSession
        onAnswered: (right) => step.answerReported(right)
        onNextRequested: step.nextRequested()
    }

    WordLearningPracticeContent {
        anchors.fill: parent
        word: step.word
        options: logic.options
        onOptionTapped: (index) => logic.select(index)
    }
}
