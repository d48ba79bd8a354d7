import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The loading look: four shimmering cards shaped like the content.
Item {
    id: skeleton
    objectName: "wordElaborationSkeleton"

    readonly property real inset: Sizing.windowWidth * 0.05
    readonly property string bodyText: "Content line placeholder for skeleton loading state. This text is long enough to fill the card width."

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    clip: true

    ContentSkeleton {
        width: skeleton.width
        enabled: false

        Column {
            x: skeleton.inset
            width: skeleton.width - 2 * skeleton.inset
            spacing: Sizing.rpx(20)

            WordElaborationCard {
                width: parent.width
                Text {
                    text: "word skeleton"
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(100)
                    font.weight: Font.Bold
                }
                Text {
                    text: "/ˈwɜːd ˈskelətən/"
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                }
            }
            Repeater {
                model: 3
                WordElaborationCard {
                    width: parent.width
                    Text {
                        text: "Section title placeholder"
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(34)
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        topPadding: Sizing.rpx(20)
                        wrapMode: Text.Wrap
                        text: skeleton.bodyText
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(28)
                    }
                }
            }
        }
    }
}
