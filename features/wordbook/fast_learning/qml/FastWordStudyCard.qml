import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The recognize card's word, whole and large, over its phonetic; a tap on
// either plays the word.
//   wordText, phonetic, playing; signal playTapped()
Column {
    id: card
    objectName: "fastWordStudyCard"

    property string wordText
    property string phonetic
    property bool playing: false

    signal playTapped()

    spacing: Sizing.rpx(16)

    WordLearningStudyWord {
        objectName: "fastWordStudyWord"
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        wordName: card.wordText
        plain: true
        syllableForm: false
        wordTapEnabled: true
        sidePadding: Sizing.rpx(24)
        onWordTapped: card.playTapped()
    }
    WordLearningStudyPhonetic {
        objectName: "fastWordStudyPhonetic"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: card.phonetic.length > 0
        segments: [{ text: card.phonetic }]
        tapEnabled: true
        speaking: card.playing
        onTapped: card.playTapped()
    }
}
