import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The list's loading view under a shimmer that does not scroll and takes no
// taps: two placeholder books, the divider, "自定义词本" and three more.
Item {
    id: skeleton
    objectName: "customWordbookListSkeleton"

    clip: true

    Component {
        id: placeholderCell
        CustomWordbookCell {
            required property int index
            name: "词本名称"
            countText: "词数:99"
        }
    }

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        Column {
            width: skeleton.width
            CustomWordbookGrid { width: parent.width; itemCount: 2; delegate: placeholderCell }
            CustomWordbookSectionDivider { width: parent.width }
            Item {
                width: parent.width
                height: Sizing.rpx(60)
                EnText {
                    x: Sizing.rpx(30)
                    anchors.verticalCenter: parent.verticalCenter
                    text: "自定义词本"
                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(32), bold: true })
                    color: Theme.colors.textTitle
                }
            }
            CustomWordbookGrid { width: parent.width; itemCount: 3; delegate: placeholderCell }
        }
    }
    MouseArea { anchors.fill: parent }
}
