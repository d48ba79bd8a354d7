import QtQuick
import Movra.Core.Sizing

// The example title and the sentence pager: in tablet landscape the title
// above the card, otherwise inside it with the pager filling the rest.
Column {
    id: card

    property var word: ({})
    property var audioSession: null
    property bool followRead: false

    signal followReadTapped(var sentence)

    width: parent ? parent.width : 0
    spacing: Sizing.rpx(12)

    WordLearningExampleTitle {
        visible: Sizing.isPadLandscape
    }
    WordLearningExampleCard {
        id: frame
        width: card.width
        Item {
            anchors.fill: parent
            anchors.margins: Sizing.rpx(16)
            WordLearningExampleTitle {
                id: innerTitle
                visible: !Sizing.isPadLandscape
            }
            WordLearningSentencePager {
                objectName: "sentencePager"
                y: innerTitle.visible ? innerTitle.height + Sizing.rpx(10) : 0
                width: parent.width
                height: parent.height - y
                sentences: card.word.bookWordsSentencesDataList || []
                learnedWord: card.word.wordName || ""
                wordId: card.word.autoId || 0
                audioSession: card.audioSession
                followRead: card.followRead
                onFollowReadTapped: (sentence) => card.followReadTapped(sentence)
            }
        }
    }
}
