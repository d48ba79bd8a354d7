import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/collect-book-detail" and "/wordbook/wrong-book-detail": the
// favourites or the wrong words with the mastery filter, the cover switch,
// the mastered marks, "批量删除" (or "取消" in edit mode) and the study bar
// (or the check bar in edit mode). Pulled down the list reloads; coming
// back it does not.
BackgroundScaffold {
    id: page
    objectName: "savedWordbookDetailPage"

    property int kind: 0

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.body === "content"
    readonly property bool editMode: hasData && view.editMode === true
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)

    backgroundImage: "qrc:/" + Sizing.studyListBgAsset
    backgroundFit: "fitWidth"

    SavedWordbookDetailPageModel {
        id: pageModel
        kind: page.kind
    }

    appBar: CommonNavBar {
        objectName: "savedWordbookDetailNavBar"
        title: pageModel.title
        actions: [
            WordNavTextAction {
                objectName: "savedWordbookEditAction"
                visible: page.hasData
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                editing: page.editMode
                label: "批量删除"
                action: function() { pageModel.toggleEditMode() }
            }
        ]
    }

    bottomBar: Item {
        width: page.width
        height: page.hasData ? (page.editMode ? checkBar.implicitHeight : studyBar.implicitHeight) : 0
        visible: page.hasData
        WordBookBottomOperateBar {
            id: studyBar
            objectName: "savedWordbookStudyBar"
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
            objectName: "savedWordbookCheckBar"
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
        objectName: "savedWordbookDetailError"
        visible: pageModel.body === "error"
        anchors.fill: parent
        error: pageModel.loadError
        retryAction: function() { pageModel.retry() }
    }
    Item {
        objectName: "savedWordbookDetailBody"
        visible: page.hasData
        anchors.fill: parent

        WordBookTopOperateSection {
            id: topSection
            objectName: "savedWordbookTopSection"
            width: parent.width
            wordCount: page.view.totalSize || 0
            coverIndex: page.view.showIndex || 0
            filterItems: ["全部", "未掌握", "已掌握"]
            filterIndex: page.view.selectIndex || 0
            onCoverChanged: function(index) { pageModel.sectionChange(index) }
            onFilterSelected: function(index) { pageModel.selectFilter(index) }
        }
        CustomWordbookDetailWordList {
            anchors.top: topSection.bottom
            anchors.bottom: parent.bottom
            x: page.inset
            width: parent.width - 2 * page.inset
            pageModel: page.model
            pageItem: page
            listName: "savedWordbookWords"
            masterMark: true
            pullRefresh: true
        }
    }
}
