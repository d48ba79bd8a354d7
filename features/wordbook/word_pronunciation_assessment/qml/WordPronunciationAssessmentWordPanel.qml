import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The word on its dashed frame in the study word's size, its phonetic line
// (playing while the word sounds; a tap plays it) and its meanings, one
// centred line each.
//   pageModel: the page model
Column {
    id: panel
    objectName: "readingTestWordPanel"

    property var pageModel
    readonly property var word: pageModel ? pageModel.word : ({})
    readonly property string name: word.name || ""
    readonly property string letter: word.letter || ""
    // The page hands a string list, which QML sees as a sequence, not an array.
    readonly property var meanings: word.chinese ? Array.from(word.chinese) : []

    topPadding: Sizing.rpx(40)
    bottomPadding: Sizing.rpx(40)
    spacing: 0

    WordWithBg {
        objectName: "readingTestWord"
        anchors.horizontalCenter: parent.horizontalCenter
        word: panel.name
        fontSize: Sizing.rpx(WordLearningStudyRules.studyWordFontRpx(panel.name, Sizing.isPhonePortrait,
                                                                    Theme.metrics.bigWords))
    }
    Item {
        width: 1
        height: Sizing.calcWidth(60)
    }
    SpellSoundmark {
        objectName: "readingTestSoundmark"
        anchors.horizontalCenter: parent.horizontalCenter
        text: panel.letter
        playing: panel.pageModel ? panel.pageModel.playingWord === true : false
        fontSize: Sizing.calcWidth(60)
        iconWidth: Sizing.rpx(35)
        iconHeight: Sizing.rpx(27)
        onTapped: if (panel.pageModel) panel.pageModel.soundmarkTapped()
    }
    Column {
        objectName: "readingTestMeanings"
        visible: panel.meanings.length > 0
        width: panel.width
        topPadding: Sizing.rpx(30)
        Repeater {
            model: panel.meanings
            Text {
                required property string modelData
                objectName: "readingTestMeaning"
                width: panel.width
                height: Math.max(Sizing.rpx(60), implicitHeight)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                text: modelData
                textFormat: Text.PlainText
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.landscapeRpx(30)
            }
        }
    }
}
