import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The middle of the spelling page for the current word and mode: the mode
// view, or without a word the loading picture, the empty view or the error
// view with its retry.
// Properties: pageModel (SpellExercisePageModel), playing. Everything else
// is read from the model's view and handed back to its operations.
Item {
    id: content
    objectName: "spellContent"

    property QtObject pageModel
    property bool playing: false

    readonly property var view: pageModel ? pageModel.view : ({})
    readonly property bool hasWord: view.hasWord === true
    readonly property int typeId: view.typeId !== undefined ? view.typeId : 1
    readonly property Item modeView: !hasWord ? null : typeId === 1 ? syllable : typeId === 2 ? phonics : letters

    implicitHeight: !hasWord ? Sizing.calcWidth(1200) : modeView ? modeView.implicitHeight : 0

    SpellContentLoading {
        visible: !content.hasWord && content.view.loading === true
        anchors.fill: parent
    }
    AppEmptyState {
        visible: !content.hasWord && content.view.loading !== true && !content.view.errorMessage
        anchors.fill: parent
        message: "暂无练习单词"
    }
    AppErrorState {
        visible: !content.hasWord && content.view.loading !== true && !!content.view.errorMessage
        anchors.fill: parent
        message: content.view.errorMessage || ""
        retryAction: function() { content.pageModel.retry() }
    }

    SpellSyllableSplitContent {
        id: syllable
        visible: content.modeView === syllable
        anchors.fill: parent
        view: content.view
        playing: content.playing
        onBoxTapped: index => content.pageModel.tapBox(index)
        onSoundTapped: content.pageModel.playCurrentWord()
        onOptionTapped: index => content.pageModel.tapOption(index)
    }
    SpellPhonicsContent {
        id: phonics
        visible: content.modeView === phonics
        anchors.fill: parent
        view: content.view
        playing: content.playing
        onBoxTapped: index => content.pageModel.tapBox(index)
        onSoundTapped: content.pageModel.playCurrentWord()
        onOptionTapped: index => content.pageModel.tapOption(index)
    }
    Loader {
        id: letterLoader
        anchors.fill: parent
        active: content.hasWord && content.typeId === 3
        sourceComponent: SpellLetterSpellingContent {
            view: content.view
            playing: content.playing
            session: content.pageModel ? content.pageModel.keyboardSession : null
            focusKey: content.pageModel ? content.pageModel.focusKey : ""
            systemKeyboard: content.pageModel ? content.pageModel.systemKeyboard : true
            onInputTapped: content.pageModel.focusLetterInput()
            onEdited: text => content.pageModel.systemInput(text)
            onConfirmed: content.pageModel.confirmInput()
            onSoundTapped: content.pageModel.playCurrentWord()
        }
    }
    readonly property Item letters: letterLoader.item
}
