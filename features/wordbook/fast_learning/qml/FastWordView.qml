import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning
import Movra.Features.Wordbook.FastLearning

// The recognize card: the word and its phonetic, the picture when wanted,
// and the meaning behind a tap. The sound plays after the first frame, and
// after the next frame for a word with another id. In portrait a word
// without picture shown gets an empty tap box in the picture's place; the
// meaning area stands under it in every portrait case, so the box's tap
// always has something to reveal.
//   word (the card's map), showImage, landscape, audioType (0 British, 1 American)
Flickable {
    id: view
    objectName: "fastWordView"

    property var word: ({})
    property bool showImage: true
    property bool landscape: false
    property int audioType: 0

    readonly property alias model: logic
    readonly property bool hasPicture: !!(word && word.wordImg && String(word.wordImg).length > 0)
    readonly property bool pictureShown: hasPicture && showImage
    readonly property real pictureHeight: Math.min(width * 0.6, Sizing.rpx(420))

    contentWidth: width
    contentHeight: column.height + Sizing.rpx(40)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    FastWordViewModel {
        id: logic
        word: view.word || ({})
        audioType: view.audioType
        audioSession: view.WordLearningAudioScope.scopeSession
    }

    Column {
        id: column
        width: view.width
        y: Sizing.rpx(40)
        spacing: Sizing.rpx(32)

        FastWordStudyCard {
            width: parent.width
            wordText: view.word && view.word.wordName ? view.word.wordName : ""
            phonetic: logic.phonetic
            playing: logic.playing
            onPlayTapped: logic.play()
        }
        Loader {
            active: view.landscape
            visible: active
            width: parent.width
            sourceComponent: meaningArea
        }
        Item {
            id: pictureArea
            objectName: "fastWordPictureArea"
            visible: view.pictureShown || !view.landscape
            width: parent.width
            height: visible ? view.pictureHeight : 0

            AppImage {
                objectName: "fastWordPicture"
                visible: view.pictureShown
                anchors.fill: parent
                url: view.pictureShown ? String(view.word.wordImg) : ""
                imageWidth: width
                imageHeight: height
                fit: "contain"
                borderRadius: Sizing.rpx(20)
                errorWidget: Component { Item { objectName: "fastWordPictureFailed" } }
            }
            Rectangle {
                objectName: "fastWordTapBox"
                visible: !view.pictureShown
                anchors.fill: parent
                radius: Sizing.rpx(20)
                color: Theme.colors.transparent
                TapHandler { onTapped: logic.reveal() }
            }
        }
        Loader {
            active: !view.landscape
            visible: active
            width: parent.width
            sourceComponent: meaningArea
        }
    }

    Component {
        id: meaningArea
        Item {
            objectName: "fastWordMeaning"
            width: parent ? parent.width : 0
            implicitHeight: logic.revealed ? translations.implicitHeight : tip.implicitHeight + Sizing.rpx(20)
            height: implicitHeight

            WordLearningStudyTranslations {
                id: translations
                objectName: "fastWordTranslations"
                visible: logic.revealed
                width: parent.width
                translations: view.word && view.word.wordTranslateList ? view.word.wordTranslateList : []
            }
            Text {
                id: tip
                objectName: "fastWordMeaningTip"
                visible: !logic.revealed
                anchors.horizontalCenter: parent.horizontalCenter
                text: "点击显示释义"
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.isPadLandscape ? Sizing.calcWidth(14) : Sizing.calcWidth(28)
                TapHandler { onTapped: logic.reveal() }
            }
        }
    }
}
