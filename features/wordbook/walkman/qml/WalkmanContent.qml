import QtQuick
import Movra.Core.Sizing

// The word card: the header, the translation, the picture (with option.img
// and a wordImg) and the sentence card; nothing without a current word.
// Properties: option, playback (the page model's). Signals: playWord(),
// playSentence(), wordTapped(text).
Column {
    id: content
    objectName: "walkmanContent"

    property var option: ({})
    property var playback: ({})

    signal playWord()
    signal playSentence()
    signal wordTapped(string text)

    readonly property bool hasWord: playback.hasWord === true
    readonly property string wordImg: playback.wordImg || ""

    visible: hasWord
    spacing: Sizing.rpx(36)
    topPadding: Sizing.rpx(40)
    bottomPadding: Sizing.rpx(40)

    WalkmanWordHeader {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: content.hasWord
        wordName: content.playback.wordName || ""
        parts: content.playback.parts || []
        phonetic: content.playback.phonetic || []
        split: content.playback.split === true
        highlightedPiece: content.playback.highlightedPiece !== undefined ? content.playback.highlightedPiece : -1
        sounding: content.playback.wordSounding === true
        onPlayWord: content.playWord()
    }
    WalkmanTranslation {
        width: content.width
        translations: content.hasWord ? (content.playback.translations || []) : []
    }
    Loader {
        objectName: "walkmanWordImageSlot"
        anchors.horizontalCenter: parent.horizontalCenter
        active: content.hasWord && content.wordImg.length > 0 && content.option.img === true
        visible: active
        sourceComponent: WalkmanWordImage { url: content.wordImg }
    }
    Loader {
        objectName: "walkmanSentenceSlot"
        width: content.width
        active: content.hasWord && content.playback.hasSentence === true
        visible: active
        sourceComponent: WalkmanSentenceCard {
            width: content.width
            sentence: content.playback.sentence || ({})
            sounding: content.playback.sentenceSounding === true
            onPlaySentence: content.playSentence()
            onWordTapped: text => content.wordTapped(text)
        }
    }
}
