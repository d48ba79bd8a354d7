import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The spell step ("拼"): the answer boxes (or, once right, the word), the
// phonetic line and the option chips of the pass. Arriving on the step
// plays the sound of the box under the cursor after the next frame. The
// logic is WordLearningSpellStepModel.
//   word          the selected word's bean map
//   sessionId     the word session's id (the host makes a new step per id)
//   audioType     0 British, 1 American (the pieces and the word's sound)
//   audioSession  the step's AudioSession (QObject)
//   isCurrent     the spell step is the current step
// Signals: answerReported(right) after every whole-word check,
// wrongAttempt() once per wrong check, completed() when the word is spelled.
Item {
    id: step
    objectName: "wordLearningSpellStep"

    property var word: null
    property string sessionId
    property int audioType: WordAudio.audioType === "us" ? 1 : 0
    property var audioSession: null
    property bool isCurrent: false

    signal answerReported(bool right)
    signal wrongAttempt()
    signal completed()

    readonly property alias model: logic

    WordLearningSpellStepModel {
        id: logic
        word: step.word || ({})
        audioType: step.audioType
        audioSession: step.audioSession
        isCurrent: step.isCurrent
        onChecked: (right) => step.answerReported(right)
        onWrongAttempt: step.wrongAttempt()
        onCompleted: step.completed()
    }

    WordLearningSpellContent {
        anchors.fill: parent
        boxCount: logic.boxCount
        boxTexts: logic.boxTexts
        cursorIndex: logic.cursorIndex
        boxMark: logic.boxMark
        showWord: logic.showWord
        wordName: logic.wordName
        syllableMode: logic.syllableMode
        options: logic.options
        optionSlots: logic.optionSlots
        phoneticSegments: logic.phoneticSegments
        playingWord: logic.isPlayingWord
        onBoxTapped: (index) => logic.selectBox(index)
        onOptionTapped: (index, text) => logic.selectOption(index, text)
        onPhoneticTapped: logic.playWordVoice()
    }
}
