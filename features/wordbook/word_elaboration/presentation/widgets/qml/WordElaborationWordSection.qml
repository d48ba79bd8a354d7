import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordElaboration
import Movra.Shared.Widgets

// The word section: the headword, the two pronunciation pills (each its
// own accent; the gap between them always there), the meanings and the
// picture and video cover.
WordElaborationCard {
    id: section

    property var entry: ({})
    property int playingType: 0
    property QtObject page: null
    readonly property string symbolEn: entry.wordSymbolEn || ""
    readonly property string symbolUs: entry.wordSymbolUs || ""
    readonly property var meanings: entry.wordDictionaryMeaningsData || []

    minimumHeight: Sizing.rpx(488)

    EnText {
        objectName: "wordName"
        width: parent.width
        wrapMode: Text.Wrap
        text: section.entry.wordName || ""
        color: Theme.colors.textTitle
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.calcWidth(100), weight: Font.Bold })
    }
    Item { width: 1; height: Sizing.calcWidth(20) }
    Row {
        objectName: "soundmarkRow"
        spacing: 0

        WordElaborationSoundmark {
            objectName: "soundmarkBritish"
            visible: section.symbolEn.length > 0
            text: "英 /" + section.symbolEn + "/"
            isPlaying: section.playingType === WordElaborationPageModel.WordBritish
            onTapped: section.page.playItem(WordElaborationPageModel.WordBritish, 0)
        }
        Item {
            objectName: "soundmarkGap"
            width: Sizing.isPad ? Sizing.rpx(80) : Sizing.rpx(20)
            height: 1
        }
        WordElaborationSoundmark {
            objectName: "soundmarkAmerican"
            visible: section.symbolUs.length > 0
            text: "美 /" + section.symbolUs + "/"
            isPlaying: section.playingType === WordElaborationPageModel.WordAmerican
            onTapped: section.page.playItem(WordElaborationPageModel.WordAmerican, 0)
        }
    }
    Item {
        visible: section.meanings.length > 0
        width: 1
        height: Sizing.calcWidth(20)
    }
    Repeater {
        model: section.meanings

        Text {
            required property var modelData
            required property int index
            objectName: "meaningLine" + index
            width: section.width - 2 * section.padding
            topPadding: Sizing.rpx(10)
            bottomPadding: Sizing.rpx(10)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: (modelData.wordPos || "") + " " + (modelData.wordMeaning || "")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bigWords ? Sizing.rpx(38) : Sizing.rpx(28)
            color: Theme.colors.textPrimary
        }
    }
    WordElaborationWordMedia {
        objectName: "wordMedia"
        image: section.entry.wordImg || ""
        cover: section.entry.wordVideoCover || ""
        video: section.entry.wordsVideo || ""
        onPreviewImage: function(url) { section.page.previewImage(url) }
        onPlayVideo: function(video, cover) { section.page.playVideo(video, cover) }
    }
}
