import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The step card while the review starts: its header band reading "复习进度"
// over two columns of four boxes, shimmering and taking no input.
ContentSkeleton {
    id: skeleton
    objectName: "deepReviewSkeleton"

    Column {
        width: skeleton.width
        spacing: Sizing.rpx(30)

        DeepReviewTopLine {
            width: parent.width
            label: "复习进度"
        }
        Row {
            x: Sizing.rpx(30)
            spacing: Sizing.rpx(30)
            Repeater {
                model: ["skeleton word", "单词释义"]
                Column {
                    id: boxes
                    required property string modelData
                    spacing: Sizing.rpx(24)
                    Repeater {
                        model: 4
                        Rectangle {
                            width: (skeleton.width - Sizing.rpx(90)) / 2
                            height: Sizing.rpx(110)
                            radius: Sizing.rpx(16)
                            color: Theme.colors.surface
                            Text {
                                anchors.centerIn: parent
                                text: boxes.modelData
                                textFormat: Text.PlainText
                                color: Theme.colors.textHint
                                font.family: Theme.fontFamily
                                font.pixelSize: Sizing.rpx(28)
                            }
                        }
                    }
                }
            }
        }
    }
    TapHandler {}
}
