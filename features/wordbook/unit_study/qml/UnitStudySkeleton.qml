import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.UnitStudy

// The shimmering placeholder of the loaded page: three unit names (not on
// landscape tablets, whose tabs sit in the header), the toolbar with 66
// words and the filter "全部" and six word cards ("English", "单词释义"),
// above the bottom bar with inert actions. It does not scroll and takes no
// taps.
Item {
    id: skeleton
    objectName: "unitStudySkeleton"

    readonly property real padding: Sizing.dw(16, 12, 16)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height - bar.height
        enabled: false

        Item {
            width: skeleton.width
            height: skeleton.height - bar.height

            // The unit names on the page's ground: the tab bar's own ground
            // would be one bone hiding them.
            Item {
                id: tabs
                width: parent.width
                height: Sizing.isPadLandscape ? 0 : Sizing.dw(48, 40, 44)
                visible: !Sizing.isPadLandscape
                Row {
                    x: skeleton.padding
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.dw(28, 20, 28)
                    Repeater {
                        model: ["第一单元", "第二单元", "第三单元"]
                        Text {
                            text: modelData
                            textFormat: Text.PlainText
                            font.pixelSize: Sizing.dw(15, 13, 15)
                        }
                    }
                }
            }
            UnitStudyToolbar {
                id: toolbar
                anchors.top: tabs.bottom
                width: parent.width
                wordsTotal: 66
                coverIndex: 0
                filterItems: ["全部"]
                filterIndex: 0
            }
            Column {
                anchors.top: toolbar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: Sizing.rpx(2)
                clip: true
                Repeater {
                    model: 6
                    // A card as a plain white shape under the bones of its
                    // word and meaning: a word row's own ground would be one
                    // bone hiding them.
                    DecoratedBox {
                        id: card
                        objectName: "unitStudySkeletonCard"
                        readonly property var style: WordListItemStyles.workList(Sizing.units, Theme.bigWords, false)
                        width: skeleton.width
                        height: Sizing.rpx(190)
                        color: Theme.colors.white
                        skeletonPlain: true

                        Text {
                            x: card.style.wordPadding
                            anchors.verticalCenter: parent.verticalCenter
                            text: "English"
                            textFormat: Text.PlainText
                            font.pixelSize: card.style.wordFontSize > 0 ? card.style.wordFontSize
                                                                        : Sizing.landscapeRpx(47)
                            font.weight: Font.ExtraBold
                        }
                        Text {
                            x: card.width / 2 + card.style.meaningPadding
                            anchors.verticalCenter: parent.verticalCenter
                            text: "单词释义"
                            textFormat: Text.PlainText
                            font.pixelSize: card.style.meaningFontSize > 0 ? card.style.meaningFontSize
                                                                           : Sizing.dw(16, 14, 16)
                        }
                    }
                }
            }
        }
    }
    // The bar itself, its actions inert: as bones its ground would hide them.
    UnitStudyBottomBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        inert: true
    }
}
