import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The spelling page while its words load: the tabs, eight boxes, a phonetic
// pill, a meaning line, six chips and the bottom bar drawn as skeleton
// bones under the theme's shimmer. Takes no taps and does not scroll.
// Property: tabletLandscape.
Item {
    id: skeleton
    objectName: "spellExerciseSkeleton"

    property bool tabletLandscape: false

    ContentSkeleton {
        anchors.fill: parent

        Item {
            width: skeleton.width
            height: skeleton.height

            SubsectionTabsBar {
                id: tabs
                objectName: "spellSkeletonTabs"
                width: parent.width
                // The pill is centred, as wide as 570 units or 60 % of the window.
                horizontalMargin: Math.max(0, (Sizing.windowWidth - Math.max(Sizing.rpx(570), 0.6 * Sizing.windowWidth)) / 2)
                topMargin: (skeleton.tabletLandscape ? 0.02 : 0.1) * Sizing.windowWidth
                barHeight: Sizing.landscapeRpx(76)
                labels: ["音节拆分", "自然拼读", "字母拼写"]
                selectedIndex: 0
                enabled: false
            }
            Column {
                anchors.top: tabs.bottom
                anchors.bottom: bar.top
                x: Sizing.rpx(30)
                width: parent.width - 2 * x
                topPadding: Sizing.calcWidth(60)
                spacing: Sizing.calcWidth(40)

                SpellWordView {
                    texts: ["s", "k", "e", "l", "e", "t", "o", "n"]
                    cursorIndex: -1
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
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "示例释义加载占位内容"
                    textFormat: Text.PlainText
                    color: Theme.colors.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.landscapeRpx(28)
                }
                SpellContentOptionsView {
                    items: ["s", "k", "e", "l", "t", "o"].map(t => ({ text: t }))
                }
            }
            SpellBottomBar {
                id: bar
                objectName: "spellSkeletonBar"
                anchors.bottom: parent.bottom
                width: parent.width
                showKeyboard: true
                showConfirm: true
                tipWord: "skeleton"
            }
        }
    }
}
