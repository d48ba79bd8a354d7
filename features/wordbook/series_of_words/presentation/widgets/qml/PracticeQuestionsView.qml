import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One practice question: its text, then at the bottom the analysis area and
// the options "A.  " + text. A right pick marks its option and hides the
// analysis; a wrong one marks its option and offers "查看解析" (closed) with
// that option's analysis. Marks stay, every option stays tappable; a new
// question (another key) starts unanswered. Each check calls checkAction
// with 1 (right) or 2 (wrong).
Item {
    id: view

    property var topic: ({ key: "", questionEn: "", options: [], analyses: [], trueIndex: -1 })
    property int page: 0
    // (result)
    property var checkAction: null

    property var selectResults: []
    property bool linkShown: false
    property bool analysisOpen: false
    property string analysisText: ""
    property string shownKey: ""

    readonly property real sideMargin: Sizing.windowWidth * 0.05

    Component.onCompleted: resetAnswerState()
    onTopicChanged: if (topic && topic.key !== shownKey) resetAnswerState()

    function resetAnswerState() {
        shownKey = topic ? topic.key : ""
        const marks = []
        const count = topic && topic.options ? topic.options.length : 0
        for (let i = 0; i < count; ++i)
            marks.push(0)
        selectResults = marks
        linkShown = false
        analysisOpen = false
        analysisText = ""
    }
    function mark(index, result) {
        if (index < 0 || index >= selectResults.length)
            return
        const marks = selectResults.slice()
        marks[index] = result
        selectResults = marks
    }
    function check(result) {
        if (typeof checkAction === "function")
            checkAction(result)
    }
    function onOptionTap(index) {
        if (index === topic.trueIndex) {
            mark(index, 1)
            analysisText = ""
            linkShown = false
            analysisOpen = false
            check(1)
        } else {
            mark(index, 2)
            linkShown = true
            analysisOpen = false
            analysisText = topic.analyses && index < topic.analyses.length ? topic.analyses[index] : ""
            check(2)
        }
    }

    EnText {
        id: question
        objectName: "seriesQuestionText_" + view.page
        x: view.sideMargin
        y: Sizing.rpx(40)
        width: view.width - 2 * view.sideMargin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: view.topic ? view.topic.questionEn : ""
        color: Theme.colors.textTitle
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(36), weight: Font.Medium })
    }

    Flickable {
        id: answers
        x: view.sideMargin
        y: question.y + question.height + Sizing.rpx(20)
        width: question.width
        height: Math.max(0, view.height - y - Sizing.windowHeight * 0.2)
        contentWidth: width
        contentHeight: Math.max(height, answerColumn.height)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Component.onCompleted: contentY = Math.max(0, contentHeight - height)
        onContentHeightChanged: contentY = Math.max(0, contentHeight - height)

        Column {
            id: answerColumn
            width: answers.width
            y: answers.contentHeight - height
            spacing: Sizing.rpx(20)

            Item {
                width: parent.width
                height: Math.max(analysis.height, Sizing.rpx(50))
                Text {
                    id: analysis
                    objectName: "seriesAnalysis_" + view.page
                    visible: view.linkShown
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: view.analysisOpen ? view.analysisText : "查看解析"
                    textFormat: Text.PlainText
                    color: Theme.colors.brandOrange
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(28)
                    TapHandler {
                        enabled: view.linkShown && !view.analysisOpen
                        onTapped: view.analysisOpen = true
                    }
                }
            }

            Repeater {
                model: view.topic && view.topic.options ? view.topic.options : []
                Rectangle {
                    id: option
                    required property var modelData
                    required property int index
                    readonly property int result: index < view.selectResults.length ? view.selectResults[index] : 0
                    readonly property color markColour: result === 1 ? Theme.colors.rightGreen : Theme.colors.wrongRed
                    objectName: "seriesOption_" + view.page + "_" + index
                    width: answerColumn.width
                    height: Math.max(Sizing.rpx(88), optionText.height + Sizing.rpx(30))
                    radius: Sizing.rpx(16)
                    color: result === 0 ? Theme.colors.optionBackground
                                        : Qt.rgba(markColour.r, markColour.g, markColour.b, 26 / 255)
                    border.width: Math.max(1, Sizing.rpx(2))
                    border.color: result === 0 ? Theme.colors.optionBackground : markColour
                    property int mark: result
                    EnText {
                        id: optionText
                        anchors.centerIn: parent
                        width: parent.width - Sizing.rpx(140)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: String.fromCharCode(65 + option.index) + ".  " + option.modelData
                        color: option.result === 0 ? Theme.colors.textPrimary : option.markColour
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(30) })
                    }
                    AppImage {
                        visible: option.result !== 0
                        anchors.right: parent.right
                        anchors.rightMargin: Sizing.rpx(24)
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(40)
                        height: width
                        imageWidth: width
                        imageHeight: width
                        fit: "contain"
                        asset: option.result === 1 ? "assets/image/word-book/detail/select-success.png"
                                                   : option.result === 2 ? "assets/image/word-book/detail/select-error.png" : ""
                    }
                    TapHandler { onTapped: view.onOptionTap(option.index) }
                }
            }
        }
    }
}
