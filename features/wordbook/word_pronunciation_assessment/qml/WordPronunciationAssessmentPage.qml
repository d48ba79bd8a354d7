import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordPronunciationAssessment

// "/wordbook/reading-test": one word at a time with its phonetic line and
// meanings, the score, stars and phone bubbles of its last recording, and
// the record area; the bar shows the position, the bottom bar the word
// list, previous and next, the drawer the words. The flows are the page
// model's.
BackgroundScaffold {
    id: page
    objectName: "readingTestPage"

    // The route's query (texts).
    property var query: ({})
    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.otherBgAsset

    WordPronunciationAssessmentPageModel {
        id: pageModel
        query: page.query
        item: page
    }

    appBar: CommonNavBar {
        objectName: "readingTestNavBar"
        barHeight: 44
        title: "朗读测评"
        leftText: pageModel.position + "/" + pageModel.total
    }

    drawer: PlayWordsDrawer {
        items: pageModel.leftNavList
        selectedIndex: pageModel.currentIndex
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.toCurrentWord(index)
    }

    bottomBar: Item {
        implicitWidth: Sizing.windowWidth
        implicitHeight: pageModel.hasData ? bar.implicitHeight : 0
        WordPronunciationAssessmentBottomBar {
            id: bar
            visible: pageModel.hasData
            width: parent.width
            currentIndex: pageModel.currentIndex
            total: pageModel.total
            onOpenList: page.openDrawer()
            onPrevious: pageModel.previous()
            onNext: pageModel.next()
        }
    }

    Item {
        id: body
        objectName: "readingTestBody"
        anchors.fill: parent

        WordPronunciationAssessmentSkeleton {
            visible: pageModel.body === "skeleton"
            anchors.fill: parent
        }
        AppErrorState {
            objectName: "readingTestFailed"
            visible: pageModel.body === "failed"
            anchors.fill: parent
            message: pageModel.errorMessage
            retryAction: function() { pageModel.reload() }
        }
        AppErrorState {
            objectName: "readingTestError"
            visible: pageModel.body === "error"
            anchors.fill: parent
            message: pageModel.errorMessage
            retryAction: function() { pageModel.retry() }
        }
        AppEmptyState {
            objectName: "readingTestEmpty"
            visible: pageModel.body === "empty"
            anchors.fill: parent
            message: "暂无测评单词"
        }
        WordPronunciationAssessmentContent {
            visible: pageModel.body === "content"
            anchors.fill: parent
            model: pageModel
        }
    }
}
