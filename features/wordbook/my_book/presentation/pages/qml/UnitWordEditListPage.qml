import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/unit-word-edit-list": the words of one unit of a pupil's book,
// fifteen a page, each moved up or down or slid aside and deleted; a tap on
// the title opens the drawer of the book's units, "新增单词" the adding of
// words to the unit shown. Back on screen the list reloads silently.
BackgroundScaffold {
    id: page
    objectName: "unitWordEditListPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.body === "content"
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)
    // The unit drawer has finished opening (until it starts closing).
    property bool drawerOpen: false

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"

    UnitWordEditListPageModel {
        id: pageModel
        routeParams: page.routeParams
        onDrawerRequested: page.openDrawer()
    }
    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    Item {
        id: titleView
        objectName: "unitWordEditTitle"
        width: titleRow.implicitWidth
        height: 44
        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "unitWordEditTitleText"
                anchors.verticalCenter: parent.verticalCenter
                text: pageModel.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Theme.textStyles.navTitle.font
                color: Theme.textStyles.navTitle.color
            }
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Sizing.rpx(28)
                height: Sizing.rpx(28)
                imageWidth: width
                imageHeight: height
                fit: "contain"
                asset: "assets/image/word-book/index/grey-bottom-arrow.png"
            }
        }
        TapHandler {
            onTapped: pageModel.showUnitPicker()
        }
    }

    appBar: CommonNavBar {
        objectName: "unitWordEditNavBar"
        centerView: titleView
        actions: [
            Row {
                objectName: "unitWordEditAdd"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                spacing: 4
                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.rpx(36)
                    height: Sizing.rpx(36)
                    imageWidth: width
                    imageHeight: height
                    fit: "contain"
                    asset: "assets/image/common/camera.png"
                }
                Text {
                    objectName: "unitWordEditAddLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageModel.addLabel
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    color: Theme.colors.textTitle
                }
                TapHandler {
                    onTapped: pageModel.addWord()
                }
            }
        ]
    }

    drawer: LeftListDrawer {
        items: pageModel.unitLabels
        selectedIndex: pageModel.unitIndex
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.chooseUnit(index)
    }
    onDrawerToggled: opened => drawerOpen = opened

    PageLoading {
        objectName: "unitWordEditLoading"
        visible: pageModel.body === "loading"
        anchors.centerIn: parent
    }
    AppErrorState {
        objectName: "unitWordEditError"
        visible: pageModel.body === "error"
        anchors.fill: parent
        error: pageModel.loadError
        retryAction: function() { pageModel.retry() }
    }
    AppRefresh {
        id: refresh
        objectName: "unitWordEditRefresh"
        visible: page.hasData
        anchors.fill: parent
        anchors.leftMargin: page.inset
        anchors.rightMargin: page.inset
        isEmpty: (page.view.wordCount || 0) === 0
        emptyText: "暂无数据"
        loadMoreOffset: 200
        hasMore: pageModel.loadsWords && page.view.haveNextPage === true
        isLoading: page.view.isLoadingMore === true
        refreshAction: pageModel.loadsWords ? function() {
            return new Promise(function(resolve, reject) {
                pageModel.refresh(function(ok) { ok ? resolve() : reject() })
            })
        } : null
        loadMoreAction: pageModel.loadsWords ? function() {
            return new Promise(function(resolve, reject) {
                pageModel.loadMore(function(ok) { ok ? resolve() : reject() })
            })
        } : null
        builder: Component {
            ListView {
                objectName: "unitWordEditList"
                model: pageModel.words
                spacing: Sizing.rpx(20)
                topMargin: Sizing.rpx(20)
                delegate: EditWordItem {
                    required property int index
                    required property var model
                    objectName: "word-" + model.wordId + "-" + index
                    width: ListView.view ? ListView.view.width : 0
                    word: model.word
                    meanings: model.meanings
                    canMoveUp: index > 0
                    canMoveDown: index < pageModel.words.count - 1
                    moveUpAction: () => pageModel.moveWord(index, 1)
                    moveDownAction: () => pageModel.moveWord(index, 2)
                    deleteAction: () => pageModel.deleteWord(index)
                }
            }
        }
    }
}
