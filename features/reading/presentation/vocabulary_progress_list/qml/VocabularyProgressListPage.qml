import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Reading

// "/reading/list": the learned ("累计学词") or mastered ("累计掌握") words,
// ten a page, with the cover switch, the learned list's filter, the row
// actions and "开始学习".
BackgroundScaffold {
    id: page
    objectName: "vocabularyProgressListPage"

    property var routeParams
    readonly property VocabularyProgressListPageModel model: pageModel
    readonly property var value: pageModel.state
    readonly property var shown: value.hasValue ? value.value : null
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.03)

    backgroundImage: "qrc:/" + Sizing.studyListBgAsset
    backgroundFit: "fitWidth"
    appBar: Column {
        width: page.width
        CommonNavBar {
            width: parent.width
            title: pageModel.title
        }
        TopOperateBar {
            objectName: "vocabularyProgressOperateBar"
            visible: page.shown !== null
            width: parent.width
            title: "单词数：" + (page.shown ? page.shown.totalSize : 0)
            horizontalPadding: page.inset
            verticalPadding: Sizing.dw(8, 6, 8)
            coverIndex: page.shown ? page.shown.coverIndex : 0
            filterItems: pageModel.mastered ? [] : ["全部", "未掌握", "已掌握"]
            filterIndex: pageModel.mastered ? -1 : (page.shown ? page.shown.selectIndex : 0)
            onCoverSelected: function(index) { pageModel.changeCover(index) }
            onFilterSelected: function(index) { pageModel.changeFilter(index) }
        }
    }
    bottomBar: WordBottomBar {
        visible: page.shown !== null
        width: page.width
        leftPadding: page.inset
        rightPadding: page.inset
        topPadding: Sizing.dw(10, 8, 10)
        bottomPadding: Sizing.dw(10, 8, 10)
        content: Component {
            WordGradientButton {
                objectName: "vocabularyProgressStartStudy"
                action: function() { pageModel.startStudy() }
            }
        }
    }

    VocabularyProgressListPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    AsyncContent {
        id: body
        objectName: "vocabularyProgressBody"
        anchors.fill: parent
        value: page.value
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component {
            VocabularyListSkeleton {
                width: body.width
                height: body.height
                inset: page.inset
            }
        }
        dataBuilder: Component {
            Item {
                width: body.width
                height: body.height
                VocabularyProgressWordList {
                    x: page.inset
                    width: parent.width - 2 * page.inset
                    height: parent.height
                    pageModel: page.model
                    shown: page.shown
                }
            }
        }
    }
}
