import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The dialogue's loading placeholder: a title row and four sentence cards
// under the theme's shimmer; it does not scroll.
Item {
    id: skeleton
    objectName: "sceneReadingSkeleton"

    property string title

    clip: true

    ContentSkeleton {
        width: parent.width
        Column {
            width: parent.width
            spacing: Sizing.rpx(20)
            Row {
                x: Sizing.rpx(30)
                width: parent.width - 2 * x
                height: Sizing.calcWidth(100)
                spacing: Sizing.rpx(16)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - glyph.width - menu.width - 2 * parent.spacing
                    text: "Reading catalogue title placeholder for skeleton"
                    elide: Text.ElideRight
                    color: Theme.colors.textTitle
                    font.pixelSize: Math.max(12, Math.round(Sizing.landscapeRpx(32)))
                }
                StudyIcon {
                    id: glyph
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.calcWidth(44)
                    height: width
                    glyph: "coverNone"
                }
                ChapterMenuButton {
                    id: menu
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Repeater {
                model: 4
                SentenceItem {
                    width: skeleton.width
                    margin: ({ left: Sizing.rpx(30), top: 0, right: Sizing.rpx(30), bottom: 0 })
                    english: "This is an English sentence placeholder for skeleton loading."
                    chinese: "这是一条用于骨架屏加载的中文句子占位文本"
                }
            }
        }
    }
}
