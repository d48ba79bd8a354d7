import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.VocabularyChoicePractice

// "/wordbook/select-exercise": the choice practice. The bar shows the kind's
// title and the position; the body the loading view, the error view of a
// failed build (retry: the controller again), the empty view, the error
// view of a failed load without words (retry: the controller's refresh), or
// the card.
BackgroundScaffold {
    id: page
    objectName: "vocabularyChoicePracticePage"

    // The route's query (texts).
    property var query: ({})
    readonly property alias model: practice

    backgroundColor: Theme.colors.pageBackground
    appBar: VocabularyChoicePracticeNavBar {
        title: practice.title
        position: practice.position
        total: practice.total
    }

    VocabularyChoicePracticePageModel {
        id: practice
        query: page.query
        item: page
    }

    AsyncContent {
        id: body
        objectName: "choicePracticeBody"
        anchors.fill: parent
        value: practice.state
        retryAction: function() { practice.reload() }
        isEmpty: function(summary) { return summary.empty === true }
        emptyText: "暂无练习单词"
        dataBuilder: contentView
    }

    Component {
        id: contentView
        Item {
            id: content
            readonly property var summary: body.shownData || ({})
            readonly property bool failed: content.summary.listEmpty === true
                                           && (content.summary.errorMessage || "").length > 0
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0

            AppErrorState {
                objectName: "choicePracticeError"
                anchors.fill: parent
                visible: content.failed
                message: content.summary.errorMessage || ""
                retryAction: function() { practice.retry() }
            }

            VocabularyChoicePracticeCard {
                visible: !content.failed
                anchors.fill: parent
                anchors.margins: Sizing.rpx(30)
                exerciseType: practice.exerciseType
                word: practice.word
                options: practice.options
                playingWord: practice.playingWord
                onOptionTapped: function(index) { practice.selectOption(index) }
                onPlayTapped: practice.playWord()
            }
        }
    }
}
