import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordLearning

// The loading placeholder in the loaded page's arrangement: the word, a
// picture block and a line in the card, "收藏", "掌握", "详解" under it in
// portrait, and the bar with two round placeholders. It ignores taps.
//   landscape, sideMargin
Item {
    id: skeleton
    objectName: "fastLearningSkeleton"

    property bool landscape: false
    property real sideMargin: 0

    ContentSkeleton {
        anchors.fill: parent

        Item {
            anchors.fill: parent
            DecoratedBox {
                id: card
                objectName: "fastLearningSkeletonCard"
                skeletonPlain: true
                x: skeleton.sideMargin
                width: parent.width - 2 * skeleton.sideMargin
                height: parent.height - bar.height
                radius: Sizing.rpx(24)
                color: skeleton.landscape ? Theme.colors.transparent : Theme.colors.surface
                Column {
                    y: Sizing.rpx(60)
                    width: parent.width
                    spacing: Sizing.rpx(40)
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "skeletonword"
                        textFormat: Text.PlainText
                        color: Theme.gradients.skeletonBaseColor
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.calcWidth(64)
                        font.bold: true
                    }
                    SkeletonBar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width * 0.7
                        height: Math.min(parent.width * 0.42, Sizing.rpx(300))
                        radius: Sizing.rpx(20)
                    }
                    SkeletonBar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width * 0.5
                        height: Sizing.rpx(32)
                    }
                }
                Row {
                    visible: !skeleton.landscape
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Sizing.rpx(30)
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: parent.width * 0.18
                    Repeater {
                        model: ["收藏", "掌握", "详解"]
                        Text {
                            required property string modelData
                            text: modelData
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.calcWidth(26)
                        }
                    }
                }
            }
            // The bottom bar's arrangement: the word-list button's place, in
            // landscape the word actions' place, then the answers with equal gaps.
            Item {
                id: bar
                anchors.bottom: parent.bottom
                width: parent.width
                height: Sizing.landscapeRpx(130) + WindowInsets.bottomSafeHeight
                Item {
                    anchors.fill: parent
                    anchors.bottomMargin: WindowInsets.bottomSafeHeight
                    anchors.leftMargin: Sizing.rpx(30)
                    anchors.rightMargin: Sizing.rpx(30)
                    // Places only, not bones.
                    Item {
                        id: listPlace
                        visible: false
                        width: Sizing.landscapeRpx(80)
                        height: parent.height
                    }
                    Item {
                        id: actionsPlace
                        visible: false
                        anchors.left: listPlace.right
                        width: skeleton.landscape ? parent.width * 0.35 : 0
                        height: parent.height
                    }
                    Row {
                        id: answers
                        readonly property real answerWidth: Sizing.rpx(220)
                        readonly property real gap: (width - 2 * answerWidth) / 3
                        anchors.left: actionsPlace.right
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: Sizing.landscapeRpx(88)
                        spacing: gap
                        leftPadding: gap
                        Repeater {
                            model: ["不认识", "认识"]
                            Rectangle {
                                required property string modelData
                                required property int index
                                objectName: "fastLearningSkeletonAnswer" + index
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                width: answers.answerWidth
                                height: Sizing.landscapeRpx(88)
                                radius: height / 2
                                color: Theme.gradients.skeletonBaseColor
                                DecoratedBox {
                                    anchors.fill: parent
                                    skeletonPlain: true
                                    radius: height / 2
                                    color: Theme.colors.surface
                                }
                                Text {
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    color: Theme.colors.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Sizing.calcWidth(28)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    MouseArea {
        objectName: "fastLearningSkeletonTouchStop"
        anchors.fill: parent
    }
}
