import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/my-book-detail": one of the pupil's own books, a tab per
// unit, the selected unit's words with the cover switch, the edit menu (or
// "取消" in edit mode) and the study bar (or the check bar in edit mode).
// A tap on the title renames the book; back on screen everything reloads
// silently (the model).
BackgroundScaffold {
    id: page
    objectName: "customWordbookDetailPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.body === "content"
    readonly property bool editMode: hasData && view.editMode === true
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)

    backgroundImage: "qrc:/" + Sizing.studyListBgAsset
    backgroundFit: "fitWidth"

    CustomWordbookDetailPageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    Item {
        id: titleView
        objectName: "customWordbookDetailTitle"
        width: Math.min(page.width * 0.55, titleText.implicitWidth)
        height: 44
        Text {
            id: titleText
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: pageModel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.textStyles.navTitle.font
            color: Theme.textStyles.navTitle.color
        }
        TapHandler {
            enabled: page.hasData
            onTapped: pageModel.rename()
        }
    }

    appBar: CommonNavBar {
        objectName: "customWordbookDetailNavBar"
        centerView: titleView
        actions: [
            Item {
                objectName: "customWordbookDetailActions"
                visible: page.hasData
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                implicitWidth: page.editMode ? cancelAction.implicitWidth : editMenu.implicitWidth
                implicitHeight: 44
                width: implicitWidth
                height: implicitHeight
                WordSelectMenu {
                    id: editMenu
                    objectName: "customWordbookEditMenu"
                    visible: !page.editMode
                    anchors.verticalCenter: parent.verticalCenter
                    triggerStyle: "edit"
                    menuLook: "card"
                    windowMargin: 8
                    items: ["修改目录", "修改单词", "批量删除"]
                    dropdownHeight: items.length * itemHeight
                    onChanged: function(index) {
                        if (index === 0)
                            pageModel.editUnits()
                        else if (index === 1)
                            pageModel.editWords()
                        else if (index === 2)
                            pageModel.toggleEditMode()
                    }
                }
                WordNavTextAction {
                    id: cancelAction
                    objectName: "customWordbookEditCancel"
                    visible: page.editMode
                    anchors.verticalCenter: parent.verticalCenter
                    editing: true
                    label: "编辑"
                    action: function() { pageModel.toggleEditMode() }
                }
            }
        ]
    }

    bottomBar: Item {
        width: page.width
        height: page.hasData ? (page.editMode ? checkBar.implicitHeight : studyBar.implicitHeight) : 0
        visible: page.hasData
        WordBookBottomOperateBar {
            id: studyBar
            objectName: "customWordbookStudyBar"
            visible: !page.editMode
            width: parent.width
            showWordWriting: page.view.showWordWriting === true
            onUnitTraining: pageModel.unitTraining()
            onSeriesOfWords: pageModel.seriesOfWords()
            onQuick: pageModel.fastLearning()
            onMain: pageModel.startStudy()
        }
        WordBottomCheckBar {
            id: checkBar
            objectName: "customWordbookCheckBar"
            visible: page.editMode
            width: parent.width
            checkedAll: page.view.checkedAll === true
            selectedCount: page.view.selectedCount || 0
            onCheckAll: pageModel.checkAll()
            onConfirm: pageModel.confirmChecked()
        }
    }

    CustomWordbookDetailSkeleton {
        visible: pageModel.body === "loading"
        anchors.fill: parent
        inset: page.inset
    }
    AppErrorState {
        objectName: "customWordbookDetailError"
        visible: pageModel.body === "error"
        anchors.fill: parent
        error: pageModel.loadError
        retryAction: function() { pageModel.retry() }
    }
    Item {
        objectName: "customWordbookDetailBody"
        visible: page.hasData
        anchors.fill: parent

        CommonTabBar {
            id: tabs
            objectName: "customWordbookUnitTabs"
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
        WordBookTopOperateSection {
            id: topSection
            objectName: "customWordbookTopSection"
            anchors.top: tabs.bottom
            width: parent.width
            wordCount: page.view.wordsTotal || 0
            coverIndex: page.view.showIndex || 0
            onCoverChanged: function(index) { pageModel.sectionChange(index) }
        }
        CustomWordbookDetailWordList {
            anchors.top: topSection.bottom
            anchors.bottom: parent.bottom
            x: page.inset
            width: parent.width - 2 * page.inset
            pageModel: page.model
            pageItem: page
        }
    }
}
