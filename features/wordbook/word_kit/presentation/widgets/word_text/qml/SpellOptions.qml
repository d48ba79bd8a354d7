import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The option chips to spell from, in centred rows 20 rpx apart (22 rpx
// between rows); nothing for an empty list.
// Properties: items ([{ text, colorText }]), uses (per option the box it
// went into, -1 free), textSize, textWeight, chipHeight, minimumWidth,
// horizontalPadding, verticalPadding, radius.
// Signal tapped(index, text): the caller decides what a tap means.
CentredWrap {
    id: options
    objectName: "spellOptions"

    property var items: []
    property var uses: []
    property real textSize: Sizing.rpx(40)
    property int textWeight: Font.Normal
    property real chipHeight: NaN
    property real minimumWidth: Sizing.rpx(90)
    property real horizontalPadding: Sizing.rpx(20)
    property real verticalPadding: Sizing.rpx(10)
    property real radius: Sizing.rpx(10)

    signal tapped(int index, string text)

    width: parent ? parent.width : 0
    visible: count > 0
    spacing: Sizing.rpx(20)
    runSpacing: Sizing.rpx(22)
    model: items ? items.length : 0
    delegate: SpellOption {
        required property int index
        readonly property var item: options.items[index]
        objectName: "spellOption" + index
        text: item && item.text !== undefined && item.text !== null ? String(item.text) : ""
        colorText: item ? item.colorText : undefined
        used: SpellRules.optionUsed(options.uses || [], index)
        textSize: options.textSize
        textWeight: options.textWeight
        chipHeight: options.chipHeight
        minimumWidth: options.minimumWidth
        horizontalPadding: options.horizontalPadding
        verticalPadding: options.verticalPadding
        radius: options.radius
        onTap: options.tapped(index, text)
    }
}
