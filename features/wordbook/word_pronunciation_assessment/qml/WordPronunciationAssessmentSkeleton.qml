import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The reading test while its words load: the word panel and the score
// panel laid out as the content (side by side in tablet landscape, else
// stacked) and a bottom-bar placeholder, drawn as bones under the theme's
// shimmer. Takes no taps.
Item {
    id: skeleton
    objectName: "readingTestSkeleton"

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property real barHeight: Sizing.rpx(144)

    component ScoreItem: Column {
        property string label
        spacing: Sizing.rpx(8)
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: parent.label
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(26)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "80分"
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.landscapeRpx(28)
        }
    }

    Component {
        id: wordBones
        Column {
            spacing: Sizing.rpx(30)
            WordWithBg {
                anchors.horizontalCenter: parent.horizontalCenter
                word: "skeletonword"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "/ˈskelətən/"
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.calcWidth(60)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "示例中文释义内容"
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.landscapeRpx(30)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "第二行释义占位"
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.landscapeRpx(30)
            }
        }
    }
    Component {
        id: scoreBones
        Column {
            spacing: Sizing.rpx(30)
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "85分"
                color: Theme.colors.textTitle
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.landscapeRpx(48)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Sizing.rpx(60)
                ScoreItem { label: "完整度" }
                ScoreItem { label: "准确度" }
                ScoreItem { label: "流利度" }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.rpx(150)
                height: width
                radius: width / 2
                color: Theme.colors.cardFillGrey
            }
        }
    }

    ContentSkeleton {
        anchors.fill: parent

        Item {
            width: skeleton.width
            height: skeleton.height

            Row {
                visible: skeleton.landscape
                width: parent.width
                height: parent.height - skeleton.barHeight
                Repeater {
                    model: skeleton.landscape ? [wordBones, scoreBones] : []
                    Item {
                        required property var modelData
                        width: skeleton.width / 2
                        height: parent.height
                        Loader {
                            anchors.centerIn: parent
                            sourceComponent: parent.modelData
                        }
                    }
                }
            }
            Column {
                visible: !skeleton.landscape
                width: parent.width
                topPadding: Sizing.rpx(80)
                spacing: Sizing.rpx(120)
                Loader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: !skeleton.landscape
                    sourceComponent: wordBones
                }
                Loader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: !skeleton.landscape
                    sourceComponent: scoreBones
                }
            }
            Rectangle {
                objectName: "readingTestBottomBarBone"
                anchors.bottom: parent.bottom
                width: parent.width
                height: skeleton.barHeight
                color: Theme.colors.cardFillGrey
            }
        }
    }
    // No touches reach the page under it.
    MouseArea { anchors.fill: parent }
}
