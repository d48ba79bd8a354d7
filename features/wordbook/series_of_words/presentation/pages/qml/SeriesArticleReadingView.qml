import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.SeriesOfWords

// The article as one vertical list: the picture (fitted whole in the
// tablet-landscape layout, else to the width), the title, one section view
// per sentence between 5 % side margins, and the practice questions.
Flickable {
    id: list
    objectName: "seriesArticleList"

    property var pageModel
    property var info: ({})

    contentWidth: width
    contentHeight: column.height + Sizing.rpx(40)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Connections {
        target: list.pageModel
        function onScrollToSection(index) {
            Qt.callLater(function() { list.scrollTo(index) })
        }
    }

    function scrollTo(index) {
        const row = sections.itemAt(index)
        if (!row)
            return
        const top = row.mapToItem(column, 0, 0).y
        const limit = Math.max(0, contentHeight - height)
        list.pageModel.scrollListTo(list, Math.max(0, Math.min(limit, top - height * 0.1)))
    }

    Column {
        id: column
        width: list.width

        AppImage {
            objectName: "seriesArticlePicture"
            visible: list.info.topImage !== ""
            width: Sizing.windowWidth
            height: visible ? (Sizing.isPadLandscape ? Sizing.windowHeight / 4 : implicitHeight) : 0
            imageWidth: Sizing.windowWidth
            imageHeight: Sizing.isPadLandscape ? Sizing.windowHeight / 4 : 0
            fit: Sizing.isPadLandscape ? "contain" : "fitWidth"
            url: list.info.topImage
        }

        Item { width: 1; height: Sizing.rpx(30) }

        Column {
            id: text
            x: Sizing.windowWidth * 0.05
            width: list.width - 2 * x
            spacing: Sizing.rpx(6)

            ArticleTitleView {
                visible: list.info.hasTitle
                width: parent.width
                titleEn: list.info.titleEn
                titleCn: list.info.titleCn
            }
            Item { width: 1; height: Sizing.rpx(20); visible: list.info.hasTitle }

            Repeater {
                id: sections
                model: list.pageModel.sections
                ArticleSectionView {
                    required property var modelData
                    required property int index
                    objectName: modelData.key
                    width: text.width
                    height: implicitHeight
                    section: modelData
                    sectionIndex: index
                    selected: index === list.pageModel.selectedIndex
                    transShow: list.info.transShow
                    wordTapAction: function(word) { list.pageModel.wordTap(index, word) }
                    aiAction: function(sentence) { list.pageModel.aiTap(sentence) }
                }
            }
        }

        Item { width: 1; height: Sizing.rpx(30) }

        Loader {
            x: Sizing.windowWidth * 0.05
            width: list.width - 2 * x
            active: list.pageModel.topics.length > 0
            sourceComponent: PracticeQuestionsCarousel {
                topics: list.pageModel.topics
                currentIndex: list.info.swiperCurrentIndex
                pageChangedAction: function(index) { list.pageModel.swiperChange(index) }
                checkAction: function(result) { list.pageModel.playCheckVoice(result) }
                leftAction: function() { list.pageModel.swiperLeft() }
                rightAction: function() { list.pageModel.swiperRight() }
            }
        }
    }
}
