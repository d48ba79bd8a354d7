import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The answer boxes of the tile modes: one per tile with the option it
// holds, the cursor and the judgement (-1 none, 1 right, 2 wrong).
// Properties: texts, cursorIndex, judgement. Signal: tapped(index).
SpellSpellBoxes {
    objectName: "spellWordView"

    property int judgement: -1

    readonly property bool phone: Sizing.isPhonePortrait

    boxCount: texts.length
    result: judgement
    textSize: Sizing.rpx(phone ? 100 : 120)
    boxHeight: Sizing.rpx(phone ? 200 : 220)
    boxMargin: Sizing.rpx(phone ? 10 : 20)
    runSpacing: phone ? Sizing.rpx(20) : 0
}
