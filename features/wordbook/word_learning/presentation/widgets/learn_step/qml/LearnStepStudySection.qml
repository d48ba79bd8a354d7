import QtQuick
import Movra.Features.Wordbook.WordLearning

// The learn step's study content over the step's model: the sequencer's
// playback highlight goes in, the study views' taps go to the sequencer.
WordLearningStudyContent {
    id: section

    property var model: null
    // 0 British, 1 American.
    property int accent: 0

    width: parent ? parent.width : 0
    mode: "learn"
    studyMode: model ? model.studyMode : 0
    audioType: accent === 1 ? "us" : "en"
    showTranslations: true
    showDetails: true
    playingWord: model ? model.playingWord : false
    currentPlay: model ? model.currentPlay : [-1, -1]
    playingSyllable: model ? model.playingSyllable : -1
    stage: model ? model.stage : 0

    onWordTapped: (address) => model.playWord(address)
    onSyllableTapped: (index, address) => model.playSyllable(index, address)
    onSymbolTapped: (symbolFile) => model.playIpa(symbolFile)
    onLetterTapped: (letterSymbolFile) => model.playSingleLetter(letterSymbolFile)
    onLinkageTapped: model.openPhonicsLinkage(section)
}
