import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Eight placeholder rows ("vocabulary", "单词释义占位") under a shimmer,
// not scrollable.
Item {
    id: skeleton
    objectName: "vocabularyListSkeleton"

    property real inset: 12

    ContentSkeleton {
        anchors.fill: parent
        Column {
            x: skeleton.inset
            width: skeleton.width - 2 * skeleton.inset
            Repeater {
                model: 8
                Item {
                    width: parent.width
                    height: Sizing.dw(84, 72, 80)
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Sizing.dw(8, 6, 8)
                        Text {
                            textFormat: Text.PlainText
                            text: "vocabulary"
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.dw(20, 18, 20)
                            color: Theme.colors.textTitle
                        }
                        Text {
                            width: skeleton.width * 0.6
                            textFormat: Text.PlainText
                            text: "单词释义占位"
                            maximumLineCount: 2
                            wrapMode: Text.WordWrap
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.dw(14, 13, 14)
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }
        }
    }
}
