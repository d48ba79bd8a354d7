import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The write step: the pupil types the whole word from its sound and
// meaning on the in-app keyboard (or the system one). The answer field
// with its bottom line, the sound button and the translations fill the
// step. The in-app keyboard panel, whose bar holds the tip and the confirm
// picture, lies over the page at the window's bottom edge, and the page
// lifts itself by the avoidance controller's lift to keep the field above
// it. With the system keyboard (always on the desktop, where no keyboard
// height is reported) the bar alone keeps its place at the step's bottom.
// Inputs: pageModel (a WordLearningPageModel; or `spelling`, a map of the
// spelling params), sessionId, isCurrent, session (the step's
// AudioSession), avoidance (the page's KeyboardAvoidanceController),
// keyboardLayer (where the panel draws; the window's content item when
// null).
// Signals: rightAnswered (handleOverLeadning), completed (the success
// sound played to its end).
Item {
    id: step
    objectName: "wordLearningWriteStep"

    property var pageModel: null
    property var spelling: ({})
    property string sessionId
    property bool isCurrent: false
    property var session: null
    property var avoidance: null
    property Item keyboardLayer: null
    // Holds the tip bubble on screen, half-way through its fade (previews).
    property bool previewTip: false

    signal rightAnswered()
    signal completed()

    readonly property alias logic: model
    // Its `state` tells how far the keys have slid in (previews wait for it).
    readonly property alias keyboardPanel: panel

    WordLearningWriteStepModel {
        id: model
        objectName: "writeStepModel"
        pageModel: step.pageModel
        spelling: step.spelling
        sessionId: step.sessionId
        isCurrent: step.isCurrent
        audioSession: step.session
        avoidance: step.avoidance
        field: answerField
        onRightAnswered: step.rightAnswered()
        onCompletionRequested: step.completed()
    }

    // The in-app keys are in use: the panel lies over the page.
    readonly property bool overPage: model.keyboardSession ? model.keyboardSession.useCustomKeyboard : false

    readonly property color answerColor: model.inputCorrectly === 1 ? Theme.colors.rightGreen
                                         : model.inputCorrectly === 2 ? Theme.colors.wrongRed
                                         : Theme.colors.textPrimary

    Flickable {
        id: scroller
        objectName: "writeScroll"
        width: parent.width
        height: Math.max(0, panel.y)
        contentHeight: content.height + Sizing.landscapeRpx(60)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            objectName: "writeContent"
            y: Sizing.landscapeRpx(80)
            x: (scroller.width - width) / 2
            width: Math.min(scroller.width - Sizing.rpx(80), Sizing.landscapeRpx(600))
            spacing: 0

            Item {
                objectName: "writeInputFrame"
                width: content.width
                height: Sizing.landscapeRpx(110)
                CustomKeyboardTextField {
                    id: answerField
                    objectName: "writeAnswerField"
                    anchors.fill: parent
                    anchors.bottomMargin: 2
                    verticalAlignment: TextInput.AlignVCenter
                    session: model.keyboardSession
                    value: model.inputValue
                    autofocus: step.isCurrent
                    color: step.answerColor
                    font: EnTextStyle.englishStyle(Qt.font({ family: Theme.fontFamily,
                                                             pixelSize: Sizing.landscapeRpx(60) }))
                    onChanged: text => model.textEdited(text)
                    onTapped: model.fieldTapped()
                    onSubmitted: model.confirm()
                }
                Rectangle {
                    objectName: "writeInputLine"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: Theme.colors.brandOrange
                }
            }

            Item { width: 1; height: Sizing.landscapeRpx(50) }

            WordLearningSpellSoundmark {
                anchors.horizontalCenter: parent.horizontalCenter
                playing: model.wordPlaying
                onTapped: model.playWordVoice()
            }

            Item {
                visible: model.chinese.length > 0
                width: 1
                height: visible ? Sizing.landscapeRpx(30) : 0
            }
            WordLearningSpellTranslate {
                visible: model.chinese.length > 0
                width: content.width
                lines: model.chinese
            }
        }
    }

    Item {
        id: barLayer
        objectName: "writeBarLayer"
        anchors.fill: parent
    }

    CustomKeyboardPanel {
        id: panel
        objectName: "writeKeyboardPanel"
        width: parent.width
        y: parent.height - height
        overlayLayer: step.overPage ? step.keyboardLayer : barLayer
        reserveSpace: !step.overPage
        modeController: model.modeController
        wanted: model.panelWanted
        isPad: Sizing.isPad
        isPadLandscape: Sizing.isPadLandscape
        avoidanceController: step.overPage ? step.avoidance : null
        inputTargetKey: ({ wordsBasicId: model.wordsBasicId, wordName: model.wordName })
        letters: model.letters
        onKeyInput: text => model.keyInput(text)
        onConfirm: model.confirm()
        barComponent: WordLearningWriteActionBar {
            width: parent ? parent.width : 0
            wordName: model.wordName
            tipVisible: model.tipVisible || step.previewTip
            tipHeld: step.previewTip
            switchLabel: model.keyboardSession ? model.keyboardSession.switchLabel : ""
            onSwitchTapped: if (model.keyboardSession) model.keyboardSession.toggle()
            onTipTapped: model.tipTapped()
            onConfirmTapped: model.confirm()
        }
    }
}
