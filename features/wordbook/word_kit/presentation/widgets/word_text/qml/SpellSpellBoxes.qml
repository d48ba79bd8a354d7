import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The answer boxes of a word being spelled, in centred rows; nothing for a
// count below 1. A result colours every box alike.
// Properties: boxCount, texts (one per box, "" empty), cursorIndex, result
// (1 correct, 2 incorrect, other none), textSize, boxHeight, boxMargin,
// runSpacing (20 rpx). Signal tapped(index).
CentredWrap {
    id: boxes
    objectName: "spellSpellBoxes"

    property int boxCount: 0
    property var texts: []
    property int cursorIndex: -1
    property int result: -1
    property real textSize: Sizing.rpx(40)
    property real boxHeight: Sizing.rpx(90)
    property real boxMargin: Sizing.rpx(8)

    signal tapped(int index)

    width: parent ? parent.width : 0
    visible: boxCount > 0
    runSpacing: Sizing.rpx(20)
    model: Math.max(0, boxCount)
    delegate: SpellBox {
        required property int index
        objectName: "spellBox" + index
        text: boxes.texts && index < boxes.texts.length && boxes.texts[index] !== null
              && boxes.texts[index] !== undefined ? String(boxes.texts[index]) : ""
        current: index === boxes.cursorIndex
        result: boxes.result
        textSize: boxes.textSize
        boxHeight: boxes.boxHeight
        margin: boxes.boxMargin
        onTap: boxes.tapped(index)
    }
}
