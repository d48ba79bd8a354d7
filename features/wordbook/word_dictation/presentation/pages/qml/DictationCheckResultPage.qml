import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordDictation

// "/wordbook/select-result": the photo check's verdict per dictated word.
// The header with the count under a bar with only the back button, then
// the word rows with their collect pictures; "我知道了" clears the
// hand-over and pops the page, back pops it and leaves the hand-over.
BackgroundScaffold {
    id: page
    objectName: "dictationCheckResultPage"

    readonly property alias model: pageModel

    backgroundColor: Theme.colors.white

    DictationCheckResultPageModel {
        id: pageModel
    }

    DictationCheckResultTop {
        id: top
        visible: pageModel.state.hasValue
        width: page.width
        count: pageModel.words.count
    }

    CommonNavBar {
        id: navBar
        width: page.width
        barHeight: 44
    }

    AsyncContent {
        id: body
        objectName: "dictationCheckResultBody"
        x: page.width * 0.05
        y: top.visible ? top.height + Sizing.dw(20, 10, 12) : navBar.height
        width: page.width * 0.9
        height: Math.max(0, parent.height - y)
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        dataBuilder: rowsView
    }

    Component {
        id: rowsView
        ListView {
            objectName: "dictationCheckResultRows"
            width: body.width
            height: body.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: pageModel.words
            delegate: DictationWordResultItem {
                required property int index
                required property var model
                objectName: "dictationResultRow" + index
                width: ListView.view.width
                rowIndex: index
                word: model.word
                translate: model.translate
                correct: model.right
                collected: model.collected
                tappable: model.wordId !== 0
                onCollectTapped: pageModel.collect(index)
            }
        }
    }

    bottomBar: DictationCheckResultBottomBar {
        width: page.width
        visible: pageModel.state.hasValue
        onConfirmed: {
            pageModel.complete()
            if (typeof router !== "undefined" && router)
                router.pop()
        }
    }
}
