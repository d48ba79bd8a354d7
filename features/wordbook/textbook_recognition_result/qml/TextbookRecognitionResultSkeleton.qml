import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the recognition result, laid out like the
// page: the header, three unit tabs, five word rows and the two buttons.
// It does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "textbookRecognitionResultSkeleton"

    readonly property real padding: Sizing.dw(16, 12, 16)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height
        enabled: false

        Item {
            width: skeleton.width
            height: skeleton.height

            TextbookRecognitionHeader {
                id: header
                width: parent.width
                height: implicitHeight
                typeName: "识别教材类型"
                bookName: "教材名称占位内容"
                wordsNum: 0
            }
            Row {
                id: tabs
                anchors.top: header.bottom
                x: skeleton.padding
                spacing: Sizing.dw(28, 20, 28)
                Repeater {
                    model: ["Unit 1", "Unit 2", "Unit 3"]
                    Text {
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: Sizing.dw(16, 14, 16)
                        color: Theme.colors.textTitle
                    }
                }
            }
            Column {
                anchors.top: tabs.bottom
                anchors.topMargin: skeleton.padding
                x: skeleton.padding
                width: parent.width - 2 * skeleton.padding
                spacing: Sizing.dw(18, 14, 18)
                Repeater {
                    model: 5
                    Row {
                        spacing: Sizing.dw(24, 16, 24)
                        Text { text: "skeleton word"; font.pixelSize: Sizing.dw(20, 17, 20); color: Theme.colors.textTitle }
                        Text { text: "单词中文释义占位"; font.pixelSize: Sizing.dw(15, 13, 15); color: Theme.colors.textSecondary }
                    }
                }
            }
            Row {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: skeleton.padding
                x: skeleton.padding
                spacing: skeleton.padding
                Rectangle {
                    width: (skeleton.width - 3 * skeleton.padding) * 0.4
                    height: Sizing.dw(48, 42, 46)
                    radius: height / 2
                    color: Theme.colors.surface
                }
                Rectangle {
                    width: (skeleton.width - 3 * skeleton.padding) * 0.6
                    height: Sizing.dw(48, 42, 46)
                    radius: height / 2
                    color: Theme.colors.surface
                }
            }
        }
    }
    MouseArea { anchors.fill: parent }
}
