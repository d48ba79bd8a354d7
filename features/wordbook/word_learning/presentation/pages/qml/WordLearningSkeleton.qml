import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning
import Movra.Core.Theme
import Movra.Shared.Widgets

// The loading placeholder of the word-learning page: placeholder tabs, the
// card with the step selector on its first step and the study placeholder,
// the bottom actions and, with tabs, the navigation, drawn as shimmering
// bones. It takes no touch: nothing below it reacts either.
Item {
    id: skeleton
    objectName: "wordLearningSkeleton"

    property bool showTabs: true
    property bool showNavigation: true
    // The card's left and right margin, % of the window width.
    property real sideMarginPercent: 3
    readonly property real sideMargin: Sizing.windowWidth * sideMarginPercent / 100
    readonly property bool landscape: Sizing.isPadLandscape

    ContentSkeleton {
        anchors.fill: parent
        Item {
            width: skeleton.width
            height: skeleton.height

            Row {
                id: tabStrip
                objectName: "wordLearningSkeletonTabs"
                visible: skeleton.showTabs
                x: skeleton.sideMargin
                width: parent.width - 2 * skeleton.sideMargin
                height: visible ? Sizing.rpx(80) : 0
                Repeater {
                    model: ["skeleton", "example", "word"]
                    EnText {
                        width: tabStrip.width / 3
                        height: tabStrip.height
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        font.pixelSize: Sizing.rpx(30)
                    }
                }
            }
            WordLearningStepCard {
                id: card
                anchors.top: tabStrip.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                sideMarginPercent: skeleton.sideMarginPercent
                header: WordLearningStepSelector {
                    labels: ["学", "读", "练", "拼", "写"]
                    currentIndex: 0
                }
                // One page that does not move: the study placeholder.
                pager: Item {
                    readonly property int count: 1
                    Flickable {
                        id: studyFlick
                        anchors.fill: parent
                        interactive: false
                        contentHeight: study.height
                        clip: true
                        Row {
                            id: study
                            x: Sizing.rpx(30)
                            width: parent.width - 2 * x
                            height: Math.max(studyFlick.height, Sizing.rpx(300))
                            spacing: Sizing.rpx(30)
                            Item {
                                width: skeleton.landscape ? (study.width - study.spacing) / 2 : study.width
                                height: study.height
                                WordLearningCardDecoration {
                                    anchors.fill: parent
                                    visible: skeleton.landscape
                                }
                                Column {
                                    anchors.centerIn: parent
                                    spacing: Sizing.rpx(20)
                                    EnText {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: "skeleton"
                                        font.bold: true
                                        font.pixelSize: Sizing.rpx(60)
                                    }
                                    EnText {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: "/ˈskelətən/"
                                        font.pixelSize: Sizing.rpx(30)
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: "示例释义内容"
                                        font.pixelSize: Sizing.rpx(28)
                                    }
                                }
                            }
                            Item {
                                visible: skeleton.landscape
                                width: (study.width - study.spacing) / 2
                                height: study.height
                                WordLearningCardDecoration { anchors.fill: parent }
                                Text {
                                    anchors.centerIn: parent
                                    text: "例句内容"
                                    font.pixelSize: Sizing.rpx(28)
                                }
                            }
                        }
                    }
                }
                bottomActions: Item {
                    implicitHeight: Sizing.calcWidth(110)
                    Row {
                        id: actions
                        anchors.fill: parent
                        Repeater {
                            model: ["收藏", "掌握", "详解"]
                            Text {
                                width: actions.width / 3
                                height: actions.height
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: modelData
                                textFormat: Text.PlainText
                                font.pixelSize: Sizing.rpx(28)
                            }
                        }
                    }
                }
                bottomNav: WordLearningBottomNav {
                    objectName: "wordLearningSkeletonNav"
                    visible: skeleton.showNavigation
                    hasPrevious: false
                    hasNext: true
                    learnMode: 0
                    currentStep: 0
                    stepCount: 4
                }
            }
        }
    }
    // Every touch ends here.
    MouseArea {
        objectName: "wordLearningSkeletonTouchStop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = true }
    }
}
