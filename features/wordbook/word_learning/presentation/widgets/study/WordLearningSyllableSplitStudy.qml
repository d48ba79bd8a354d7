import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import "study_lists.js" as Lists

// A word studied by syllables: whole or split by the playback stage, the
// sounding piece flickering; a phonetic line of the pieces' phonetic parts
// in their colours (a tap plays the word); optionally the translations and
// the symbol chips. A tap on a piece or the dot after it plays that piece.
// The word address is the split's wordVoice, the page's word address only
// when the split has none at all (an empty one plays nothing).
// Properties: word (the word's map), audioType, split (the syllable split's
// map, or null), showTranslations, showDetails, and the playback fields
// playingWord, currentPlay, playingSyllable, stage.
// Signals: wordTapped(address), syllableTapped(index, address) (the piece's
// letterVoice; not for a piece without one), symbolTapped(symbolFile).
Item {
    id: root
    objectName: "syllableSplitStudy"

    property var word: null
    property string audioType: WordAudio.audioType
    property var split: null
    property bool showTranslations: false
    property bool showDetails: false
    property bool playingWord: false
    property var currentPlay: [-1, -1]
    property int playingSyllable: -1
    property int stage: 0

    signal wordTapped(string address)
    signal syllableTapped(int index, string address)
    signal symbolTapped(string symbolFile)

    readonly property var wordMap: word || ({})
    readonly property var splitMap: split || ({})
    readonly property var parts: Lists.listOf(splitMap.letterSplitDataList)
    readonly property string wordName: typeof wordMap.wordName === "string" ? wordMap.wordName : ""
    readonly property string wordVoice: typeof splitMap.wordVoice === "string" ? splitMap.wordVoice
        : WordAudio.selectVoice(audioType, wordMap.wordVoiceEn, wordMap.wordVoiceUs)
    readonly property bool hasWordVoice: wordVoice.length > 0
    readonly property var translations: Lists.listOf(wordMap.wordBookTranslateList)
    readonly property var symbols: WordLearningStudyRules.symbolList(wordMap, audioType)
    readonly property var phoneticSegments: {
        if (parts.length === 0)
            return [{ text: WordAudio.selectVoice(audioType, wordMap.wordSymbolEn, wordMap.wordSymbolUs) }]
        const fallback = Theme.textStyles.phoneticText.color
        return parts.map(p => ({ text: typeof p.letterSymbol === "string" ? p.letterSymbol : "",
                                 color: Theme.letterSymbolColor(p.wordsSymbolColor, fallback) }))
    }

    implicitHeight: column.implicitHeight

    function playSyllable(index) {
        const piece = parts[index] || ({})
        const address = typeof piece.letterVoice === "string" ? piece.letterVoice : ""
        if (address.length > 0)
            syllableTapped(index, address)
    }

    Column {
        id: column
        width: root.width

        WordLearningStudyHeader {
            width: parent.width
            gap: root.showTranslations ? Sizing.landscapeRpx(30) : 0
            word: root.showTranslations && root.translations.length > 0 ? root.wordName : ""
            followBigWords: true

            Column {
                width: parent.width
                WordLearningStudyWord {
                    anchors.horizontalCenter: parent.horizontalCenter
                    parts: root.parts
                    wordName: root.wordName
                    plain: true
                    syllableForm: root.stage !== 0
                    playingPosition: [root.playingSyllable, -1]
                    syllableTapEnabled: root.parts.length > 0
                    onSyllableTapped: function(index) { root.playSyllable(index) }
                }
                Item { width: 1; height: Sizing.landscapeRpx(30) }
                WordLearningStudyPhonetic {
                    anchors.horizontalCenter: parent.horizontalCenter
                    segments: root.phoneticSegments
                    speaking: root.playingWord
                    segmentGap: Sizing.rpx(10)
                    baseFontSize: 30
                    letterSpacing: 1.5
                    tapEnabled: root.hasWordVoice
                    onTapped: root.wordTapped(root.wordVoice)
                }
            }
        }
        WordLearningStudyTranslations {
            width: parent.width
            visible: root.showTranslations && lines.length > 0
            translations: root.translations
            useBigWords: true
        }
        Item { width: 1; height: root.showDetails ? Sizing.landscapeRpx(40) : 0 }
        WordLearningSyllables {
            width: parent.width
            visible: root.showDetails && list.length > 0
            symbols: root.symbols
            useBigWords: true
            onSymbolTapped: function(symbolFile) { root.symbolTapped(symbolFile) }
        }
    }
}
