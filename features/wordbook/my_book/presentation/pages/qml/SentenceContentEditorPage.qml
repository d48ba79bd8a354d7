import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/lecture-editorial": a tab per page of the unit, the current
// page's sentences (edit, move, swipe to delete) and "添加内容".
BackgroundScaffold {
    id: page
    objectName: "sentenceContentEditorPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.body === "content"
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.04)

    backgroundImage: "qrc:/" + Sizing.readDetailBgAsset
    backgroundFit: "fitWidth"

    SentenceContentEditorPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    appBar: CommonNavBar {
        objectName: "sentenceEditorNavBar"
        title: pageModel.title
    }

    PageLoading {
        objectName: "sentenceEditorLoading"
        visible: pageModel.body === "loading"
        anchors.centerIn: parent
    }
    AppErrorState {
        objectName: "sentenceEditorError"
        visible: pageModel.body === "error"
        anchors.fill: parent
        error: pageModel.loadError
        retryAction: function() { pageModel.retry() }
    }

    Item {
        objectName: "sentenceEditorBody"
        visible: page.hasData
        anchors.fill: parent

        CommonTabBar {
            id: tabs
            objectName: "sentenceEditorTabs"
            readonly property var titles: page.view.tabs || []
            visible: titles.length > 0 && controller !== null
            width: parent.width
            height: visible ? 44 : 0
            barInsetLeft: page.inset
            barInsetRight: page.inset
            appearance: "underline"
            tabs: titles
            controller: pageModel.tabController
        }

        Item {
            id: area
            objectName: "sentenceEditorArea"
            anchors.top: tabs.bottom
            anchors.topMargin: Sizing.rpx(16)
            anchors.bottom: addButton.top
            anchors.bottomMargin: Sizing.rpx(24)
            x: page.inset
            width: parent.width - 2 * page.inset
            readonly property bool loading: page.view.loadingSentences === true
            readonly property var failure: page.view.sentenceError || null

            PageLoading {
                objectName: "sentenceEditorPageLoading"
                visible: area.loading
                anchors.centerIn: parent
            }
            AppErrorState {
                objectName: "sentenceEditorPageError"
                visible: !area.loading && area.failure !== null
                anchors.fill: parent
                error: area.failure
                retryAction: function() { pageModel.retryPage() }
            }
            SentenceContentList {
                objectName: "sentenceContentList"
                visible: !area.loading && area.failure === null
                anchors.fill: parent
                rows: pageModel.sentenceRows
                pageModel: page.model
            }
        }

        PrimarySubmitButton {
            id: addButton
            objectName: "sentenceEditorAdd"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Sizing.rpx(40)
            width: Math.min(parent.width - 2 * page.inset, Sizing.rpx(560))
            height: Sizing.rpx(88)
            text: "添加内容"
            onTap: pageModel.addContent()
        }
    }
}
