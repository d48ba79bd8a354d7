import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoAudio
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import "study_lists.js" as Lists

// The word whole, its phonetic line (a tap plays the word), optionally the
// translations and the phonetic-symbol chips (a tap plays the symbol).
// Given a study session (sessionGiven, the default) it shows the playback
// fields it is given and reports taps as signals; given none it makes its
// own sequencer on the nearest audio scope, plays through it and disposes
// it with itself.
// Properties: word (the word's map), audioType ("en" or "us"),
// showTranslations, showDetails, aiButton, phoneticIconWidth,
// phoneticIconHeight, phoneticGap, sessionGiven, and the playback fields
// playingWord, currentPlay, playingSyllable, stage.
// Signals: wordTapped(address), symbolTapped(symbolFile).
Item {
    id: root
    objectName: "wholeWordStudy"

    property var word: null
    property string audioType: WordAudio.audioType
    property bool showTranslations: false
    property bool showDetails: false
    property bool aiButton: false
    property real phoneticIconWidth: Theme.metrics.v(Sizing.rpx(35), Sizing.rpx(45))
    property real phoneticIconHeight: Theme.metrics.v(Sizing.rpx(30), Sizing.rpx(39))
    property real phoneticGap: Sizing.landscapeRpx(30)
    property bool sessionGiven: true
    property bool playingWord: false
    property var currentPlay: [-1, -1]
    property int playingSyllable: -1
    property int stage: 0

    signal wordTapped(string address)
    signal symbolTapped(string symbolFile)

    readonly property var wordMap: word || ({})
    readonly property string wordName: typeof wordMap.wordName === "string" ? wordMap.wordName : ""
    readonly property string wordAudioUrl: WordAudio.selectVoice(audioType, wordMap.wordVoiceEn, wordMap.wordVoiceUs)
    readonly property string phonetic: WordAudio.selectVoice(audioType, wordMap.wordSymbolEn, wordMap.wordSymbolUs)
    readonly property var translations: Lists.listOf(wordMap.wordBookTranslateList)
    readonly property var symbols: WordLearningStudyRules.symbolList(wordMap, audioType)
    readonly property var ownPlayer: ownSession.item ? ownSession.item.player : null
    readonly property bool shownPlayingWord: ownPlayer ? ownPlayer.playingWord : playingWord

    implicitHeight: column.implicitHeight

    function playWord() {
        if (ownPlayer)
            ownPlayer.playWord(wordAudioUrl)
        else
            wordTapped(wordAudioUrl)
    }
    function playSymbol(symbolFile) {
        if (symbolFile.length === 0)
            return
        if (ownPlayer)
            ownPlayer.playIpa(symbolFile)
        else
            symbolTapped(symbolFile)
    }

    Loader {
        id: ownSession
        active: !root.sessionGiven
        sourceComponent: Item {
            readonly property alias player: player
            AudioSessionHost { id: audio }
            WordLearningStudyPlayer {
                id: player
                audioHost: audio
            }
        }
    }

    Column {
        id: column
        width: root.width

        WordLearningStudyHeader {
            width: parent.width
            gap: root.showTranslations ? Sizing.landscapeRpx(30) : 0
            word: root.aiButton ? root.wordName : ""

            Column {
                width: parent.width
                WordLearningStudyWord {
                    anchors.horizontalCenter: parent.horizontalCenter
                    wordName: root.wordName
                    plain: true
                    syllableForm: false
                }
                Item { width: 1; height: root.phoneticGap }
                WordLearningStudyPhonetic {
                    anchors.horizontalCenter: parent.horizontalCenter
                    segments: [{ text: root.phonetic }]
                    speaking: root.shownPlayingWord
                    iconWidth: root.phoneticIconWidth
                    iconHeight: root.phoneticIconHeight
                    baseFontSize: 30
                    letterSpacing: 1.5
                    tapEnabled: root.wordAudioUrl.length > 0
                    onTapped: root.playWord()
                }
            }
        }
        WordLearningStudyTranslations {
            width: parent.width
            visible: root.showTranslations && lines.length > 0
            translations: root.translations
        }
        Item { width: 1; height: root.showDetails ? Sizing.landscapeRpx(40) : 0 }
        WordLearningSyllables {
            width: parent.width
            visible: root.showDetails && list.length > 0
            symbols: root.symbols
            onSymbolTapped: function(symbolFile) { root.playSymbol(symbolFile) }
        }
    }
}
