import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import "study_lists.js" as Lists

// A word studied by phonics: the word letter group by letter group in the
// phonics colours (the sounding group flickers), the phonetic line of the
// groups' phonetic parts, optionally the translations and the phonics
// detail. The word and the phonetic line play the split's wordVoice (no
// fallback; without one neither reacts). A tile tap marks the tile and
// plays its letter sound, leaving the word's highlight alone; a word tap
// clears the mark.
// Properties: word (the word's map), split (the phonics split's map, or
// null), showTranslations, showDetails, and the playback fields
// playingWord, currentPlay, playingSyllable, stage.
// State: selectedTile (-1 none).
// Signals: wordTapped(address), letterTapped(letterSymbolFile) ("" when the
// tile has none), linkageTapped().
Item {
    id: root
    objectName: "phonicsStudy"

    property var word: null
    property var split: null
    property bool showTranslations: false
    property bool showDetails: false
    property bool playingWord: false
    property var currentPlay: [-1, -1]
    property int playingSyllable: -1
    property int stage: 0
    property int selectedTile: -1

    signal wordTapped(string address)
    signal letterTapped(string letterSymbolFile)
    signal linkageTapped()

    readonly property var wordMap: word || ({})
    readonly property var splitMap: split || ({})
    readonly property var parts: Lists.listOf(splitMap.letterSplitDataList)
    readonly property string wordName: typeof wordMap.wordName === "string" ? wordMap.wordName : ""
    readonly property string wordVoice: typeof splitMap.wordVoice === "string" ? splitMap.wordVoice : ""
    readonly property bool hasWordVoice: wordVoice.length > 0
    readonly property var exercise: wordMap.exercisePhonicsSplitData || null
    readonly property var exerciseGroups: exercise ? Lists.listOf(exercise.letterSplitDataList) : []
    readonly property var translations: Lists.listOf(wordMap.wordBookTranslateList)
    readonly property var phoneticSegments: {
        const fallback = Theme.textStyles.phoneticText.color
        const segments = []
        for (const piece of parts) {
            const groups = piece ? Lists.listOf(piece.phonicsSplitDataList) : []
            for (const g of groups) {
                const text = typeof g.letterSymbolShow === "string" ? g.letterSymbolShow
                           : typeof g.letterSymbol === "string" ? g.letterSymbol : ""
                segments.push({ text: text, color: Theme.letterSymbolColor(g.wordsSymbolColor, fallback) })
            }
        }
        return segments
    }

    implicitHeight: column.implicitHeight

    function playWordVoice() {
        selectedTile = -1
        wordTapped(wordVoice)
    }
    function playTile(index) {
        selectedTile = index
        const group = index < exerciseGroups.length ? exerciseGroups[index] || ({}) : ({})
        letterTapped(typeof group.letterSymbolFile === "string" ? group.letterSymbolFile : "")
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
                    plain: false
                    playingPosition: root.currentPlay
                    outline: true
                    wordTapEnabled: root.hasWordVoice
                    onWordTapped: root.playWordVoice()
                }
                Item { width: 1; height: Sizing.landscapeRpx(30) }
                WordLearningStudyPhonetic {
                    anchors.horizontalCenter: parent.horizontalCenter
                    segments: root.phoneticSegments
                    speaking: root.playingWord
                    baseFontSize: 40
                    letterSpacing: 1.5
                    tapEnabled: root.hasWordVoice
                    onTapped: root.playWordVoice()
                }
            }
        }
        WordLearningStudyTranslations {
            width: parent.width
            visible: root.showTranslations && lines.length > 0
            translations: root.translations
            useBigWords: true
        }
        Item { width: 1; height: root.showDetails && detail.visible ? Sizing.rpx(40) : 0 }
        WordLearningPhonicsDetail {
            id: detail
            width: parent.width
            visible: root.showDetails && tileCount > 0
            phonicsData: root.exercise
            selectedIndex: root.selectedTile
            onTileTapped: function(index) { root.playTile(index) }
            onLinkageTapped: root.linkageTapped()
        }
    }
}
