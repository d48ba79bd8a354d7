import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// One option chip: the theme's first option-chip look while free, the
// second while used; the text in its colour (spellSymbolColor). The whole
// chip takes taps, used or not.
// Properties: text, colorText, used, textSize, textWeight, chipHeight (NaN:
// the text's), minimumWidth, horizontalPadding, verticalPadding, radius.
// Signal tap().
Item {
    id: option
    objectName: "spellOption"

    property string text
    property var colorText: undefined
    property bool used: false
    property real textSize: Sizing.rpx(40)
    property int textWeight: Font.Normal
    property real chipHeight: NaN
    property real minimumWidth: Sizing.rpx(90)
    property real horizontalPadding: Sizing.rpx(20)
    property real verticalPadding: Sizing.rpx(10)
    property real radius: Sizing.rpx(10)

    signal tap()

    readonly property var decoration: Theme.gradients.spellOptionDecorations[used ? 1 : 0]

    implicitWidth: Math.max(minimumWidth, label.implicitWidth + 2 * horizontalPadding)
    implicitHeight: isNaN(chipHeight) ? label.implicitHeight + 2 * verticalPadding : chipHeight

    DecoratedBox {
        objectName: "spellOptionFace"
        anchors.fill: parent
        radius: option.radius
        color: option.decoration.color
        borderColor: option.decoration.top.isNone ? "transparent" : option.decoration.top.color
        borderWidth: option.decoration.top.isNone ? 0 : option.decoration.top.width
        shadows: [{ color: Theme.colors.hairlineShadow, offset: Qt.point(0, Sizing.rpx(3)), blur: Sizing.rpx(4), spread: 0 }]
    }
    EnText {
        id: label
        objectName: "spellOptionText"
        anchors.centerIn: parent
        text: option.text
        color: SpellRules.symbolColor(option.colorText, Theme.colors.textSecondary)
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Math.max(1, option.textSize), weight: option.textWeight })
        lineHeight: 1.0
    }
    TapHandler { onTapped: option.tap() }
}
