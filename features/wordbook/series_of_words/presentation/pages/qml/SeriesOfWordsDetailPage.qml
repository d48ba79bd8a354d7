import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.SeriesOfWords

// "/wordbook/series-detail": the generation progress, or the article with
// its picture, title, sentences and practice questions over the bottom bar.
// A tapped sentence plays; a completed one goes on to the next (after the
// last the first) and scrolls it to 10 % of the list's height.
BackgroundScaffold {
    id: page
    objectName: "seriesOfWordsDetailPage"

    property var routeParams
    readonly property alias model: pageModel

    appBar: CommonNavBar { title: "串词成文" }
    overlay: Item {
        id: speedMenuLayer
        objectName: "seriesMenuLayer"
    }

    SeriesOfWordsDetailPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    Component.onDestruction: pageModel.dispose()

    AsyncContent {
        id: content
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        dataBuilder: Component {
            Item {
                id: body
                readonly property var info: content.shownData || ({})
                width: parent.width
                height: parent.height

                Loader {
                    anchors.top: parent.top
                    anchors.bottom: bottomBarLoader.top
                    width: parent.width
                    sourceComponent: body.info.body === "article" ? articleView
                                     : body.info.body === "generating" ? generatingBody : errorBody
                }

                Component {
                    id: errorBody
                    AppErrorState {
                        objectName: "seriesDetailError"
                        message: body.info.body === "error" ? body.info.errorMessage : "暂未获取到生成结果，请重试查询"
                        retryAction: function() { pageModel.retry() }
                    }
                }

                Component {
                    id: generatingBody
                    Column {
                        readonly property string banner: Sizing.windowWidth > 480 ? body.info.topImageUrl
                                                                                  : body.info.topImageUrlPhone
                        AppImage {
                            objectName: "seriesGeneratingBanner"
                            visible: parent.banner !== ""
                            width: Sizing.windowWidth
                            height: visible ? implicitHeight : 0
                            imageWidth: Sizing.windowWidth
                            fit: "fitWidth"
                            url: parent.banner
                        }
                        GeneratingView {
                            width: parent.width
                            height: parent.height - y
                            percentage: body.info.percentage
                        }
                    }
                }

                Component {
                    id: articleView
                    SeriesArticleReadingView {
                        pageModel: page.model
                        info: body.info
                    }
                }

                Loader {
                    id: bottomBarLoader
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: item ? item.implicitHeight : 0
                    active: body.info.articleStatus === 1
                    sourceComponent: SeriesDetailBottomBar {
                        speedIndex: body.info.speed
                        speeds: pageModel.speeds
                        settingShow: body.info.settingShow
                        selectCheck: body.info.selectCheck
                        transShow: body.info.transShow
                        playing: pageModel.playingIndex >= 0
                        menuLayer: speedMenuLayer
                        toggleSettingAction: function() { pageModel.toggleSetting() }
                        speedAction: function() { pageModel.speedChange() }
                        speedSelectAction: function(index) { pageModel.speedSelect(index) }
                        dismissAction: function() { pageModel.dismissSpeedSelect() }
                        coverAction: function() { pageModel.transChange() }
                        exportAction: function() { pageModel.exportPdf() }
                        previousAction: function() { pageModel.previous() }
                        playStopAction: function() { pageModel.playStop() }
                        nextAction: function() { pageModel.next() }
                        followAction: function() { pageModel.follow() }
                    }
                }
            }
        }
    }
}
