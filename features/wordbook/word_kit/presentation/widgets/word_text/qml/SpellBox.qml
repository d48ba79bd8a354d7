import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// One answer box. `look` is decided in this order: a result (correct,
// incorrect), then filled (it has text), then current (the cursor is
// here), then empty.
// Properties: text, current, result (1 correct, 2 incorrect, other none),
// textSize, boxHeight, margin. Signal tap().
Item {
    id: box
    objectName: "spellBox"

    property string text
    property bool current: false
    property int result: -1
    property real textSize: Sizing.rpx(40)
    property real boxHeight: Sizing.rpx(90)
    property real margin: Sizing.rpx(8)

    signal tap()

    readonly property string look: SpellRules.boxLook(result, text, current)
    readonly property color fillColor: look === "correct" ? Qt.rgba(0x0B / 255, 0xD0 / 255, 0x98 / 255, 26 / 255)
                                       : look === "incorrect" ? Qt.rgba(0xEF / 255, 0x41 / 255, 0x48 / 255, 26 / 255)
                                       : look === "filled" ? Theme.gradients.spellOptionDecorations[0].color
                                       : Theme.colors.surface
    readonly property color borderColor: look === "correct" ? "#0BD098"
                                         : look === "incorrect" ? "#EF4148"
                                         : look === "filled" ? fillColor
                                         : look === "current" ? "#F9843A"
                                         : Theme.gradients.spellBoxDecoration.top.color
    readonly property real borderWidth: look === "current" ? 2 : 1

    implicitWidth: Math.max(Sizing.rpx(90), label.implicitWidth + 2 * Sizing.rpx(19)) + 2 * margin
    implicitHeight: boxHeight + 2 * margin

    DecoratedBox {
        objectName: "spellBoxFace"
        x: box.margin
        y: box.margin
        width: box.width - 2 * box.margin
        height: box.height - 2 * box.margin
        radius: Sizing.rpx(10)
        color: box.fillColor
        borderColor: box.borderColor
        borderWidth: box.borderWidth
        shadows: box.look === "filled"
                 ? [{ color: Theme.colors.hairlineShadow, offset: Qt.point(0, Sizing.rpx(3)), blur: Sizing.rpx(4), spread: 0 }]
                 : []
    }
    EnText {
        id: label
        objectName: "spellBoxText"
        anchors.centerIn: parent
        text: box.text
        color: Theme.colors.textTitle
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, box.textSize), weight: Font.Bold })
        lineHeight: 1.0
    }
    TapHandler { onTapped: box.tap() }
}
