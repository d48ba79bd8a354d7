import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The word choice: the word on its frame with its phonetic line, the word
// area taking the free height, then one option card per option. Property:
// step (an EnglishChineseSelectionStep).
Item {
    id: view
    objectName: "wordChoiceView"

    property var step: null
    readonly property string body: step ? step.body : "loading"

    PageLoading {
        anchors.centerIn: parent
        visible: view.body === "loading"
    }
    AppErrorState {
        anchors.fill: parent
        visible: view.body === "error"
        message: view.step ? view.step.errorMessage : ""
        retryAction: () => view.step.retry()
    }
    AppEmptyState {
        anchors.centerIn: parent
        visible: view.body === "empty"
        message: "暂无单词"
    }

    Item {
        id: wordArea
        visible: view.body === "word"
        width: view.width
        height: view.height - options.height
        Column {
            anchors.centerIn: parent
            spacing: Sizing.rpx(20)
            WordWithBg {
                objectName: "wordChoiceWord"
                anchors.horizontalCenter: parent.horizontalCenter
                word: view.step ? view.step.word : ""
            }
            SpellSoundmark {
                objectName: "wordChoiceSoundmark"
                visible: view.step !== null && view.step.letter.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.step ? view.step.letter : ""
                playing: view.step !== null && view.step.playing === 1
                fontSize: Sizing.landscapeRpx(30)
                iconWidth: Sizing.rpx(42)
                iconHeight: Sizing.rpx(32)
                onTapped: view.step.readAloud()
            }
        }
    }
    Column {
        id: options
        visible: view.body === "word"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Sizing.rpx(30)
        x: Sizing.rpx(30)
        width: view.width - Sizing.rpx(60)
        spacing: Sizing.rpx(24)
        Repeater {
            model: view.step ? view.step.options : []
            ChoiceOptionCard {
                required property var modelData
                required property int index
                objectName: "wordChoiceOption" + index
                width: options.width
                cardHeight: Sizing.rpx(110)
                radius: Sizing.rpx(16)
                padding: Sizing.rpx(24)
                markSize: Sizing.rpx(36)
                fontSize: Sizing.landscapeRpx(28)
                textAlignment: Text.AlignHCenter
                maximumLines: 2
                neutralBorder: true
                colorTextByState: false
                lockAfterAnswer: false
                text: modelData.text
                state: modelData.mark
                onTap: view.step.choose(index)
            }
        }
    }
}
