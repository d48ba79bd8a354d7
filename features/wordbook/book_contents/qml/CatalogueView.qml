import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The catalogue of an outside-reading book under the tabs "目录" and
// "简介": the chapters with load more at the end ("暂无目录" when there are
// none), and the introduction with the book's statistics. The selected
// chapter lives as long as the view.
Item {
    id: catalogue
    objectName: "catalogueView"

    property QtObject pageModel: null
    property string coverUrl
    property string name
    property string description
    property var chapterNum
    property var startNum
    property var wordNum
    property var clickNum
    property bool hasMore: false
    property bool loadingMore: false
    property int selectedIndex: -1
    // The chapter list itself (benchmarks scroll it).
    readonly property Flickable chapterList: refreshView ? refreshView.flickable : null

    CommonTabBar {
        id: tabBar
        objectName: "catalogueTabs"
        width: parent.width
        height: Sizing.dw(44, 40)
        tabs: ["目录", "简介"]
        controller: catalogue.pageModel ? catalogue.pageModel.catalogueTabs : null
        appearance: "underline"
        indicatorColor: Theme.colors.brandOrange
        styles: TabLabelStyles {
            selected: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(16, 15), weight: Font.Bold })
            unselected: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(15, 14), weight: Font.Normal })
        }
    }
    CommonTabPageView {
        id: pages
        objectName: "cataloguePages"
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        controller: tabBar.controller
        model: 2
        delegate: Item {
            width: pages.width
            height: pages.height
            Loader {
                anchors.fill: parent
                sourceComponent: index === 0 ? chaptersPage : introPage
            }
        }
    }

    Component {
        id: chaptersPage
        AppRefresh {
            id: refresh
            objectName: "catalogueRefresh"
            isEmpty: catalogue.pageModel ? catalogue.pageModel.chapters.count === 0 : true
            emptyText: "暂无目录"
            hasMore: catalogue.hasMore
            isLoading: catalogue.loadingMore
            loadMoreAction: function() {
                return new Promise(function(resolve, reject) {
                    catalogue.pageModel.loadMore(function(loaded) { loaded ? resolve() : reject("加载失败") })
                })
            }
            Component.onCompleted: catalogue.refreshView = refresh
            builder: Component {
                ListView {
                    objectName: "catalogueList"
                    model: catalogue.pageModel ? catalogue.pageModel.chapters : null
                    cacheBuffer: Sizing.dw(200, 160)
                    delegate: CatalogueItem {
                        objectName: "catalogueItem_" + index
                        width: ListView.view.width
                        catalogueName: model.catalogueName
                        mediaImage: model.mediaImage
                        durationStr: model.durationStr
                        wordNum: model.wordNum
                        fallbackCover: catalogue.coverUrl
                        selected: catalogue.selectedIndex === index
                        tapAction: function() {
                            catalogue.selectedIndex = index
                            catalogue.pageModel.tapChapter(index)
                        }
                    }
                }
            }
        }
    }
    property Item refreshView: null

    Component {
        id: introPage
        Flickable {
            objectName: "catalogueIntro"
            contentHeight: intro.height + Sizing.dw(24, 20)
            clip: true
            Column {
                id: intro
                x: Sizing.dw(20, 16)
                y: Sizing.dw(16, 12)
                width: parent.width - 2 * x
                spacing: Sizing.dw(12, 10)
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: catalogue.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(18, 16)
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "catalogueArticleCount"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "共" + (catalogue.chapterNum === undefined || catalogue.chapterNum === null ? 0 : catalogue.chapterNum) + "篇文章"
                    color: Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(13, 12)
                }
                Row {
                    width: parent.width
                    CatalogueRecordItem {
                        width: parent.width / 3
                        label: "评分"
                        value: catalogue.startNum === undefined || catalogue.startNum === null ? "0" : String(catalogue.startNum)
                        iconAsset: "assets/image/word-book/learn-sentences/start.png"
                    }
                    CatalogueRecordItem {
                        width: parent.width / 3
                        label: "词汇量"
                        value: String(catalogue.wordNum === undefined || catalogue.wordNum === null ? 0 : catalogue.wordNum)
                    }
                    CatalogueRecordItem {
                        width: parent.width / 3
                        label: "播放量"
                        value: String(catalogue.clickNum === undefined || catalogue.clickNum === null ? 0 : catalogue.clickNum)
                    }
                }
                Text {
                    visible: catalogue.description !== ""
                    text: "简介"
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(16, 15)
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "catalogueDescription"
                    visible: catalogue.description !== ""
                    width: parent.width
                    text: catalogue.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.5
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.dw(14, 13)
                }
            }
        }
    }
}
