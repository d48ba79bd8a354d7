import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordElaboration

// One exam tab's content: the passages of a non-empty "book" tab, else the
// statistics card and exam sentences of a tab with statistics, else nothing.
Column {
    id: content

    property var wordExam: ({})
    property int tabIndex: 0
    property int playingType: 0
    property int playingIndex: -1
    property QtObject page: null
    readonly property var tabList: wordExam && wordExam.tabList ? wordExam.tabList : []
    readonly property var tab: tabList.length > 0 ? tabList[Math.max(0, Math.min(tabIndex, tabList.length - 1))] : null
    readonly property string tabType: tab && tab.type !== null && tab.type !== undefined ? tab.type : ""
    readonly property bool bookView: tab !== null && tabType === "book" && !!tab.bookList && tab.bookList.length > 0
    readonly property var study: tab && !bookView && tab.studyBean ? tab.studyBean : null
    readonly property bool big: Theme.bigWords

    function playingAt(index) {
        return playingType === WordElaborationPageModel.ExamExample && playingIndex === index
    }

    // The textbook passages.
    Repeater {
        model: content.bookView ? content.tab.bookList : []

        WordElaborationBookItem {
            required property var modelData
            required property int index
            objectName: "examBook" + index
            width: content.width
            book: modelData
            isPlaying: content.playingAt(index)
            onPlayed: content.page.playItem(WordElaborationPageModel.ExamExample, index, content.tabIndex)
            onWordTapped: function(word) { content.page.tapWord(word) }
        }
    }
    WordElaborationGetMore {
        objectName: "examBookMore"
        visible: content.bookView
        height: visible ? implicitHeight : 0
        onTapped: content.page.toMore("book")
    }

    // The statistics card.
    Item {
        objectName: "examStatCard"
        visible: content.study !== null
        width: content.width
        height: visible ? card.height : 0

        DecoratedBox {
            anchors.fill: card
            radius: Sizing.rpx(20)
            borderWidth: 1
            borderColor: Qt.rgba(Theme.colors.brandOrange.r, Theme.colors.brandOrange.g, Theme.colors.brandOrange.b, 0.6)
            color: Theme.colors.orangeWhisper
        }
        Column {
            id: card
            width: parent.width
            topPadding: Sizing.rpx(35)
            bottomPadding: Sizing.rpx(35)
            leftPadding: Sizing.rpx(40)
            rightPadding: Sizing.rpx(40)
            readonly property real inner: width - leftPadding - rightPadding

            Flow {
                width: card.inner
                topPadding: Sizing.rpx(30)
                spacing: Sizing.rpx(20)

                Text {
                    objectName: "examStatLine"
                    width: Math.min(Sizing.rpx(300), card.inner)
                    elide: Text.ElideLeft
                    textFormat: Text.StyledText
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                    color: Theme.colors.textTitle
                    // Numbers only, so the styled text holds no outside markup.
                    text: "近" + Number(content.study ? content.study.yearRanges || 0 : 0) + "年出现 "
                          + "<font color=\"" + Theme.colors.brandOrange + "\">"
                          + Number(content.study ? content.study.totalExamFreq || 0 : 0) + "</font>次"
                }
                Row {
                    id: importRow
                    objectName: "examImportRow"
                    width: Sizing.isPad ? implicitWidth : card.inner
                    topPadding: Sizing.isPad ? 0 : Sizing.rpx(10)
                    spacing: content.big ? Sizing.rpx(30) : Sizing.rpx(20)
                    readonly property int filled: ElaborationRules.filledStars(content.study ? content.study.importantScore : 0)

                    Text {
                        text: "重要程度"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: content.big ? Sizing.rpx(40) : Sizing.rpx(30)
                        color: Theme.colors.textTitle
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        Repeater {
                            model: 5
                            CollectStarIcon {
                                required property int index
                                objectName: "examStar" + index
                                size: 18
                                collected: index < importRow.filled
                            }
                        }
                    }
                }
            }
            WordElaborationFreqDistribution {
                width: card.inner
                infos: content.study && content.study.examFreqInfoList ? content.study.examFreqInfoList : []
            }
        }
    }

    // The exam sentences.
    Text {
        visible: content.study !== null && !!content.study.examSenseList && content.study.examSenseList.length > 0
        height: visible ? implicitHeight : 0
        topPadding: Sizing.rpx(30)
        bottomPadding: visible ? Sizing.rpx(20) : 0
        text: "真题例句"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(36)
        font.weight: Font.Medium
        color: Theme.colors.textTitle
    }
    Repeater {
        model: content.study && content.study.examSenseList ? content.study.examSenseList : []

        WordElaborationSentenceItem {
            required property var modelData
            required property int index
            objectName: "examSense" + index
            width: content.width
            sense: modelData
            label: modelData.name || ""
            isPlaying: content.playingAt(index)
            onPlayed: content.page.playItem(WordElaborationPageModel.ExamExample, index, content.tabIndex)
            onWordTapped: function(word) { content.page.tapWord(word) }
        }
    }
    WordElaborationGetMore {
        objectName: "examStudyMore"
        visible: content.study !== null && !!content.study.examSenseList && content.study.examSenseList.length > 0
        height: visible ? implicitHeight : 0
        onTapped: content.page.toMore(content.tabType)
    }
}
