import QtQuick
import Movra.Core.Sizing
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
    property real sideMargin: Sizing.rpx(24)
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
            Rectangle {
                id: card
                x: skeleton.sideMargin
                anchors.top: tabStrip.bottom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: skeleton.sideMargin
                width: parent.width - 2 * skeleton.sideMargin
                radius: Sizing.rpx(30)
                color: Theme.colors.white

                StandInStepSelector {
                    id: selector
                    width: parent.width
                    currentIndex: 0
                }
                Row {
                    id: study
                    anchors.top: selector.bottom
                    anchors.bottom: actions.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Sizing.rpx(30)
                    spacing: Sizing.rpx(30)
                    Rectangle {
                        width: skeleton.landscape ? (study.width - study.spacing) / 2 : study.width
                        height: study.height
                        radius: Sizing.rpx(20)
                        color: skeleton.landscape ? Theme.colors.cardFillGrey : "transparent"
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
                    Rectangle {
                        visible: skeleton.landscape
                        width: (study.width - study.spacing) / 2
                        height: study.height
                        radius: Sizing.rpx(20)
                        color: Theme.colors.cardFillGrey
                        Text {
                            anchors.centerIn: parent
                            text: "例句内容"
                            font.pixelSize: Sizing.rpx(28)
                        }
                    }
                }
                Row {
                    id: actions
                    anchors.bottom: nav.top
                    width: parent.width
                    height: Sizing.rpx(110)
                    Repeater {
                        model: ["收藏", "掌握", "详解"]
                        Text {
                            width: actions.width / 3
                            height: actions.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: modelData
                            font.pixelSize: Sizing.rpx(28)
                        }
                    }
                }
                StandInBottomNav {
                    id: nav
                    anchors.bottom: parent.bottom
                    width: parent.width
                    visible: skeleton.showNavigation
                    height: visible ? Sizing.rpx(100) : 0
                    hasPrevious: false
                    hasNext: true
                    learnMode: 1
                    currentStep: 0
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
