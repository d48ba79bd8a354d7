import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.Presentation
import Movra.Features.Wordbook.UnitStudy

// The shimmering placeholder of the loaded page: three unit tabs (not on
// landscape tablets, whose tabs sit in the header), the toolbar with 66
// words and the filter "全部", six word cards and the inert bottom bar. It
// does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "unitStudySkeleton"

    readonly property real padding: Sizing.dw(16, 12, 16)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height
        enabled: false

        Item {
            width: skeleton.width
            height: skeleton.height

            UnitStudyCourseTabs {
                id: tabs
                width: parent.width
                height: Sizing.isPadLandscape ? 0 : implicitHeight
                visible: !Sizing.isPadLandscape
                tabs: ["第一单元", "第二单元", "第三单元"]
                currentIndex: 0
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
                anchors.bottom: bar.top
                width: parent.width
                clip: true
                Repeater {
                    model: 6
                    WordListItem {
                        width: skeleton.width
                        word: "English"
                        meanings: ["单词释义"]
                        masterStatus: -1
                        collectStatus: -1
                    }
                }
            }
            UnitStudyBottomBar {
                id: bar
                anchors.bottom: parent.bottom
                width: parent.width
                inert: true
            }
        }
    }
}
