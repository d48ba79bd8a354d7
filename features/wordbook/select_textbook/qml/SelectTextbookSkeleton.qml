import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SelectTextbook

// The loading placeholder under the theme's shimmer, not scrollable: the top
// picture block (not in tablet landscape), four tab labels, three chips and
// eight book cards. The page's own photo bar stands below it.
Item {
    id: skeleton
    objectName: "selectTextbookSkeleton"

    readonly property real inset: Sizing.landscapeRpx(30)

    // A book card's cover and texts without its frame, so each becomes a bone.
    component SkeletonCard: Item {
        height: Sizing.landscapeRpx(190)
        Rectangle {
            id: coverBone
            x: Sizing.landscapeRpx(20)
            y: Sizing.landscapeRpx(20)
            height: parent.height - 2 * y
            width: height * 0.75
            radius: 6
        }
        BookInfo {
            x: coverBone.x + coverBone.width + Sizing.landscapeRpx(22)
            y: coverBone.y
            width: Math.min(parent.width - x - Sizing.landscapeRpx(20), Sizing.landscapeRpx(420))
            height: coverBone.height
            book: ({ bookName: "人教版PEP三年级上册", bookDesc: "同步单词教材", wordsNum: 120 })
        }
    }

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height

        Column {
            width: skeleton.width
            spacing: Sizing.landscapeRpx(24)

            Rectangle {
                visible: !Sizing.isPadLandscape
                width: parent.width
                height: width * 0.3
                color: Theme.colors.skeletonGrey
            }
            Row {
                x: skeleton.inset
                spacing: Sizing.landscapeRpx(48)
                Repeater {
                    model: ["全部", "三年级", "四年级", "五年级"]
                    Text {
                        text: modelData
                        font.family: Theme.fontFamily
                        font.pixelSize: 16
                    }
                }
            }
            FilterGrid {
                x: skeleton.inset
                width: parent.width - 2 * skeleton.inset
                height: implicitHeight
                editions: ["分类", "分类", "分类"]
                selectedIndex: -1
            }
            Repeater {
                model: 8
                SkeletonCard {
                    x: skeleton.inset
                    width: skeleton.width - 2 * skeleton.inset
                }
            }
        }
    }
}
