import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The option chips of the tile modes; a placed option is drawn as placed.
// Properties: items ([{ text, colorText }]), uses (per option its box, -1
// free). Signal: tapped(index, text).
SpellOptions {
    objectName: "spellContentOptions"

    textSize: Sizing.isPhonePortrait ? 16 : Sizing.rpx(60)
    textWeight: Font.Normal
    chipHeight: Sizing.rpx(76)
    minimumWidth: Sizing.rpx(126)
    horizontalPadding: Sizing.rpx(30)
    verticalPadding: 0
    radius: Sizing.rpx(38)
}
