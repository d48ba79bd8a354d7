import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.SeriesOfWords

// "/wordbook/series-create": the source's words to choose from (up to the
// configured number), with the banner and the heading above them and the
// select-all and confirm bar below. Confirming asks for a theme and a
// length and closes the page once the server took the order.
BackgroundScaffold {
    id: page
    objectName: "seriesWordSelectionPage"

    property var routeParams
    readonly property alias model: pageModel

    appBar: CommonNavBar { title: "串词成文" }

    SeriesWordSelectionPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    AsyncContent {
        id: content
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component {
            SeriesWordSelectionSkeleton { width: parent.width; height: parent.height }
        }
        dataBuilder: Component {
            Item {
                id: body
                width: parent.width
                height: parent.height
                readonly property var shown: content.shownData || ({})
                readonly property string banner: shown.topImageUrl || shown.topImageUrlPhone
                                                 ? pageModel.banner(Sizing.windowWidth) : ""

                Flickable {
                    objectName: "seriesWordSelectionList"
                    anchors.top: parent.top
                    anchors.bottom: bottomBar.top
                    width: parent.width
                    contentWidth: width
                    contentHeight: column.height + Sizing.rpx(30)
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    Column {
                        id: column
                        width: parent.width
                        Item {
                            objectName: "seriesWordSelectionBanner"
                            visible: !!(body.shown.topImageUrl || body.shown.topImageUrlPhone)
                            width: parent.width
                            height: visible ? (bannerImage.image.status === Image.Ready
                                               ? bannerImage.height : 160) : 0
                            AppImage {
                                id: bannerImage
                                width: parent.width
                                url: body.banner
                                imageWidth: parent.width
                                fit: "fitWidth"
                            }
                        }
                        Text {
                            objectName: "seriesWordSelectionHeading"
                            x: Sizing.rpx(30)
                            width: parent.width - 2 * x
                            topPadding: Sizing.rpx(24)
                            bottomPadding: Sizing.rpx(16)
                            wrapMode: Text.WordWrap
                            text: body.shown.heading || ""
                            textFormat: Text.PlainText
                            color: Theme.colors.textTitle
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(28)
                        }
                        AppEmptyState {
                            visible: pageModel.words.length === 0
                            width: parent.width
                            height: visible ? Sizing.rpx(400) : 0
                            message: "暂无数据"
                        }
                        Repeater {
                            model: pageModel.words
                            SeriesWordSelectRow {
                                required property var modelData
                                required property int index
                                objectName: "seriesWordRow_" + index
                                width: column.width
                                wordName: modelData.wordName
                                translations: modelData.translations
                                selected: modelData.selected
                                tapAction: function() { pageModel.selectWord(index) }
                            }
                        }
                    }
                }
                SeriesWordSelectionBottomBar {
                    id: bottomBar
                    anchors.bottom: parent.bottom
                    width: parent.width
                    checkedAll: body.shown.checkedAll === true
                    chosenCount: body.shown.chosenCount || 0
                    generating: body.shown.generating === true
                    checkAllAction: function() { pageModel.checkAll() }
                    confirmAction: function() { pageModel.confirm() }
                }
            }
        }
    }
}
