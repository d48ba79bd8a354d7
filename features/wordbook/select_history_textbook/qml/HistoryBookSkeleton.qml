import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the textbook history: four cards. It does
// not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "historyBookSkeleton"

    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        Column {
            x: Sizing.dw(16, 12, 16)
            y: Sizing.dw(12, 10, 12)
            width: skeleton.width - 2 * x
            spacing: Sizing.dw(12, 10, 12)

            Repeater {
                model: 4
                HistoryBookCard {
                    width: parent.width
                    height: implicitHeight
                    bookName: index === 0 ? "教材名称占位内容 正在学习" : "教材名称占位内容"
                    bookDesc: "教材描述占位内容"
                    wordsNum: 100
                    framed: false
                }
            }
        }
    }
    MouseArea { anchors.fill: parent }
}
