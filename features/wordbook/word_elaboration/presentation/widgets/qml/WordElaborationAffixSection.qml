import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// "词根助记" or "词源故事": the title and its lines; nothing taps.
WordElaborationCard {
    id: section

    property string title: ""
    property string iconColor: "orange"
    property var lines: []

    WordElaborationSectionTitle { text: section.title; colorName: section.iconColor }
    Item { width: 1; height: Sizing.rpx(10) }
    Repeater {
        model: section.lines

        EnText {
            required property string modelData
            required property int index
            objectName: "affixLine" + index
            width: section.width - 2 * section.padding
            topPadding: Sizing.rpx(20)
            wrapMode: Text.Wrap
            text: modelData
            color: Theme.colors.textPrimary
            baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.bigWords ? Sizing.rpx(48) : Sizing.rpx(30),
                                letterSpacing: Sizing.rpx(1) })
        }
    }
    Item { width: 1; height: Sizing.rpx(10) }
}
