import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the first load: three day tabs (not in
// tablet landscape), the top bar and eight word rows of 190 design units.
// It does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "unitReviewSkeleton"

    property bool showTabs: true
    readonly property real padding: Sizing.dw(16, 12, 16)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height
        enabled: false

        Column {
            width: skeleton.width

            Row {
                visible: skeleton.showTabs
                height: skeleton.showTabs ? 44 : 0
                x: skeleton.padding
                spacing: Sizing.dw(28, 20, 28)
                Repeater {
                    model: ["09-01", "09-02", "09-03"]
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
                    x: skeleton.padding
                    anchors.verticalCenter: parent.verticalCenter
                    text: "0/20 词"
                    font.pixelSize: Sizing.dw(16, 14, 16)
                    color: Theme.colors.textTitle
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: skeleton.padding
                    anchors.verticalCenter: parent.verticalCenter
                    text: "显示英文  显示中文"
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
                        x: skeleton.padding
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Sizing.dw(8, 6, 8)
                        Text {
                            text: parent.parent.index % 2 === 0 ? "skeletonword" : "vocabulary"
                            font.pixelSize: Sizing.dw(22, 18, 22)
                            color: Theme.colors.textTitle
                        }
                        Text { text: "这是单词释义的骨架文本"; font.pixelSize: Sizing.dw(15, 13, 15); color: Theme.colors.textSecondary }
                        Text { text: "名词 / 动词"; font.pixelSize: Sizing.dw(15, 13, 15); color: Theme.colors.textSecondary }
                    }
                }
            }
        }
    }
}
