import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the first load: three unit tabs, the word
// count with the cover switch and eight word rows. It takes no taps.
Item {
    id: skeleton
    objectName: "customWordbookDetailSkeleton"

    property real inset: 0

    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height
        enabled: false

        Column {
            width: skeleton.width

            Row {
                height: 44
                x: skeleton.inset
                spacing: Sizing.dw(28, 20, 28)
                Repeater {
                    model: ["第一单元", "第二单元", "第三单元"]
                    Text {
                        height: 44
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: Sizing.dw(16, 14, 16)
                        color: Theme.colors.textTitle
                    }
                }
            }
            Item {
                width: parent.width
                height: Sizing.dw(56, 44, 50)
                Text {
                    x: skeleton.inset
                    anchors.verticalCenter: parent.verticalCenter
                    text: "单词数：20"
                    font.pixelSize: Sizing.dw(16, 14, 16)
                    color: Theme.colors.textTitle
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: skeleton.inset
                    anchors.verticalCenter: parent.verticalCenter
                    text: "无遮盖  遮中文  遮英文"
                    font.pixelSize: Sizing.dw(15, 13, 15)
                    color: Theme.colors.textSecondary
                }
            }
            Repeater {
                model: 8
                Item {
                    required property int index
                    width: skeleton.width
                    height: Sizing.rpx(190)
                    Column {
                        x: skeleton.inset
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Sizing.dw(8, 6, 8)
                        Text {
                            text: parent.parent.index % 2 === 0 ? "skeletonword" : "vocabulary"
                            font.pixelSize: Sizing.dw(22, 18, 22)
                            color: Theme.colors.textTitle
                        }
                        Text { text: "这是单词释义的骨架文本"; font.pixelSize: Sizing.dw(15, 13, 15); color: Theme.colors.textSecondary }
                    }
                }
            }
        }
    }
}
