import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The word area of the learn, read and practice steps. In "learn" it shows
// the phonics, syllable split or whole-word study by the word's study
// content; in "read" and "practice" always the whole-word study, without
// the AI study button, the translations and the symbol chips (the practice
// step asks for the meaning), 20 rpx below the card's top edge. The view is
// keyed by `viewKey` (prefix and the word's autoId): a new key makes a
// fresh view.
// Properties: mode ("learn", "read", "practice"), word (the word's map),
// studyMode (StudyMode's int), audioType, showTranslations, showDetails
// (both by default only in "learn"),
// phoneticGap (NaN: the whole-word study's default), sessionGiven (false:
// the whole-word study plays through its own sequencer), and the playback
// fields playingWord, currentPlay, playingSyllable, stage.
// Signals (from the shown study): wordTapped(address),
// syllableTapped(index, address), symbolTapped(symbolFile),
// letterTapped(letterSymbolFile), linkageTapped().
Item {
    id: root
    objectName: "studyContent"

    property string mode: "learn"
    property var word: null
    property int studyMode: 0
    property string audioType: WordAudio.audioType
    property bool showTranslations: mode === "learn"
    property bool showDetails: mode === "learn"
    property real phoneticGap: NaN
    property bool sessionGiven: true
    property bool playingWord: false
    property var currentPlay: [-1, -1]
    property int playingSyllable: -1
    property int stage: 0

    signal wordTapped(string address)
    signal syllableTapped(int index, string address)
    signal symbolTapped(string symbolFile)
    signal letterTapped(string letterSymbolFile)
    signal linkageTapped()

    readonly property var content: mode === "learn" ? WordLearningStudyRules.studyContent(word, studyMode, audioType)
                                                    : ({ kind: "wholeWord", split: null })
    readonly property string kind: content.kind
    readonly property string viewKey: {
        const prefix = mode !== "learn" ? mode : kind === "phonics" ? "phonics" : kind === "syllable" ? "syllable" : "learn"
        const id = word && word.autoId !== undefined && word.autoId !== null ? word.autoId : ""
        return prefix + "-" + id
    }
    readonly property Item shownStudy: loader.item

    readonly property real topGap: mode === "learn" ? 0 : Sizing.rpx(20)

    implicitHeight: loader.item ? topGap + loader.item.implicitHeight : 0

    // A new key drops the old view and its state.
    onViewKeyChanged: {
        loader.active = false
        loader.active = true
    }

    Loader {
        id: loader
        y: root.topGap
        width: root.width
        sourceComponent: root.kind === "phonics" ? phonics : root.kind === "syllable" ? syllable : whole
    }

    Component {
        id: phonics
        WordLearningPhonicsStudy {
            word: root.word
            split: root.content.split
            showTranslations: root.showTranslations
            showDetails: root.showDetails
            playingWord: root.playingWord
            currentPlay: root.currentPlay
            playingSyllable: root.playingSyllable
            stage: root.stage
            onWordTapped: function(address) { root.wordTapped(address) }
            onLetterTapped: function(file) { root.letterTapped(file) }
            onLinkageTapped: root.linkageTapped()
        }
    }
    Component {
        id: syllable
        WordLearningSyllableSplitStudy {
            word: root.word
            audioType: root.audioType
            split: root.content.split
            showTranslations: root.showTranslations
            showDetails: root.showDetails
            playingWord: root.playingWord
            currentPlay: root.currentPlay
            playingSyllable: root.playingSyllable
            stage: root.stage
            onWordTapped: function(address) { root.wordTapped(address) }
            onSyllableTapped: function(index, address) { root.syllableTapped(index, address) }
            onSymbolTapped: function(file) { root.symbolTapped(file) }
        }
    }
    Component {
        id: whole
        WordLearningWholeWordStudy {
            readonly property bool learn: root.mode === "learn"
            word: root.word
            audioType: root.audioType
            showTranslations: root.showTranslations
            showDetails: root.showDetails
            aiButton: learn && root.showTranslations && translations.length > 0
            phoneticIconWidth: learn ? Sizing.rpx(35) : Theme.metrics.v(Sizing.rpx(35), Sizing.rpx(45))
            phoneticIconHeight: learn ? Sizing.rpx(27) : Theme.metrics.v(Sizing.rpx(30), Sizing.rpx(39))
            phoneticGap: isNaN(root.phoneticGap) || learn ? Sizing.landscapeRpx(30) : root.phoneticGap
            sessionGiven: root.sessionGiven
            playingWord: root.playingWord
            currentPlay: root.currentPlay
            playingSyllable: root.playingSyllable
            stage: root.stage
            onWordTapped: function(address) { root.wordTapped(address) }
            onSymbolTapped: function(file) { root.symbolTapped(file) }
        }
    }
}
