import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SeriesOfWords

// "/wordbook/series-list": the articles of one word source, newest after
// the course's sample. Pull to refresh (no loading more), a silent refresh
// when the page is shown again; a card swiped to the start edge asks
// whether to delete it and springs back; "继续生成" orders a further one.
BackgroundScaffold {
    id: page
    objectName: "seriesOfWordsListPage"

    property var routeParams
    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.unitSelectBgAsset
    backgroundFit: "cover"
    appBar: CommonNavBar { title: "串词成文" }

    SeriesOfWordsListPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    AsyncContent {
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component {
            SeriesListSkeleton { width: parent.width; height: parent.height }
        }
        dataBuilder: Component {
            Item {
                width: parent.width
                height: parent.height

                AppRefresh {
                    objectName: "seriesListRefresh"
                    anchors.top: parent.top
                    anchors.bottom: bottomBar.top
                    width: parent.width
                    isEmpty: pageModel.articles.length === 0
                    emptyView: Component {
                        AppEmptyState {
                            objectName: "seriesListEmpty"
                            message: "暂无数据"
                            imageWidth: 100
                            imageHeight: 100
                            spacing: 12
                            fontSize: 15
                            topOffset: Sizing.windowHeight / 10
                        }
                    }
                    refreshAction: function() {
                        return new Promise(function(resolve, reject) {
                            pageModel.refresh(function(refreshed) { refreshed ? resolve() : reject("刷新失败") })
                        })
                    }
                    builder: Component {
                        Flickable {
                            objectName: "seriesList"
                            flickableDirection: Flickable.VerticalFlick
                            boundsBehavior: Flickable.DragOverBounds
                            contentWidth: width
                            // Always scrolls, so a short list can be pulled too.
                            contentHeight: Math.max(height + 1, cards.y + cards.height + Sizing.rpx(30))
                            Column {
                                id: cards
                                objectName: "seriesListGrid"
                                x: Sizing.windowWidth * 0.06
                                y: Sizing.rpx(30)
                                width: parent.width - 2 * x
                                spacing: Sizing.rpx(30)
                                Repeater {
                                    model: pageModel.articles
                                    SlidableRow {
                                        id: row
                                        required property var modelData
                                        required property int index
                                        objectName: modelData.key
                                        width: cards.width
                                        height: Sizing.rpx(222)
                                        slideKey: modelData.key
                                        swipeToConfirm: true
                                        onConfirmed: pageModel.confirmDelete(index)
                                        background: Component {
                                            Rectangle {
                                                objectName: "seriesDeleteBackground"
                                                radius: Sizing.rpx(24)
                                                color: Theme.colors.deleteRed
                                                Text {
                                                    anchors.right: parent.right
                                                    anchors.rightMargin: Sizing.rpx(40)
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    text: "删除"
                                                    textFormat: Text.PlainText
                                                    color: Theme.colors.white
                                                    font.family: Theme.fontFamily
                                                    font.pixelSize: Sizing.rpx(30)
                                                }
                                            }
                                        }
                                        SeriesListCard {
                                            objectName: "seriesCard_" + row.index
                                            width: row.width
                                            height: row.height
                                            entry: row.modelData
                                            tapAction: function() { pageModel.openArticle(row.index) }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                SeriesListBottomBar {
                    id: bottomBar
                    anchors.bottom: parent.bottom
                    width: parent.width
                    tapAction: function() { pageModel.orderMore() }
                }
            }
        }
    }
}
