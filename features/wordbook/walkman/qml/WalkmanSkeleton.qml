import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The walkman page while its list first loads, as skeleton bones under the
// theme's shimmer: the three repeat tabs, a word, its phonetic, a meaning
// line, the picture box, the sentence card and the player bar's five dots.
// Takes no taps. Property: tabletLandscape.
Item {
    id: skeleton
    objectName: "walkmanSkeleton"

    property bool tabletLandscape: false

    ContentSkeleton {
        anchors.fill: parent

        Item {
            width: skeleton.width
            height: skeleton.height

            SubsectionTabsBar {
                id: tabs
                width: parent.width
                labels: ["播放1次", "播放2次", "播放3次"]
                selectedIndex: 0
                horizontalMargin: Sizing.rpx(30)
                topMargin: Sizing.rpx(20)
                bottomMargin: Sizing.rpx(10)
                enabled: false
            }
            Column {
                anchors.top: tabs.bottom
                x: Sizing.rpx(30)
                width: parent.width - 2 * x
                topPadding: skeleton.tabletLandscape ? Sizing.rpx(20) : Sizing.rpx(40)
                spacing: Sizing.rpx(36)

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "skeletonword"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.isPhonePortrait ? Sizing.rpx(72) : Sizing.rpx(96)
                    font.weight: Font.Bold
                }
                Item {
                    width: parent.width
                    height: pill.implicitHeight
                    WordLearningStudyPhonetic {
                        id: pill
                        anchors.horizontalCenter: parent.horizontalCenter
                        segments: [{ text: "ˈskelətən" }]
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "词性：示例释义内容"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textStyles.dialogBody.size
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Sizing.rpx(438)
                    height: Sizing.rpx(352)
                    radius: Sizing.rpx(20)
                }
                WalkmanSentenceCard {
                    width: parent.width
                    sentence: ({ words: [], text: "This is a sentence placeholder for loading.",
                                 chinese: "例句中文释义占位内容" })
                }
            }
            Row {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Sizing.rpx(40)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: (parent.width * 0.88 - 5 * Sizing.rpx(64)) / 4
                Repeater {
                    model: 5
                    Rectangle {
                        width: Sizing.rpx(64)
                        height: width
                        radius: width / 2
                    }
                }
            }
        }
    }
}
