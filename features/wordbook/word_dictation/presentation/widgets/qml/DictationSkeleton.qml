import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The dictation page while its words load: the sound tabs with the first
// selected, then the word, the phonetic pill and two meaning lines as
// skeleton bones under the theme's shimmer. Takes no taps.
// Property: tabletLandscape.
Item {
    id: skeleton
    objectName: "dictationSkeleton"

    property bool tabletLandscape: false

    ContentSkeleton {
        anchors.fill: parent

        Item {
            width: skeleton.width
            height: skeleton.height

            DictationSoundTabs {
                id: tabs
                objectName: "dictationSkeletonTabs"
                width: parent.width
                tabletLandscape: skeleton.tabletLandscape
                selectedIndex: 0
                enabled: false
            }
            Column {
                anchors.top: tabs.bottom
                x: Sizing.rpx(30)
                width: parent.width - 2 * x
                topPadding: skeleton.tabletLandscape ? Sizing.calcWidth(60) : Sizing.calcWidth(100)
                spacing: Sizing.calcWidth(40)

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
                        fontSize: Sizing.landscapeRpx(30)
                    }
                }
                Repeater {
                    model: ["词性：示例释义内容", "第二行释义加载占位"]
                    Text {
                        required property string modelData
                        width: skeleton.width - 2 * Sizing.rpx(30)
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.landscapeRpx(30)
                    }
                }
            }
        }
    }
}
