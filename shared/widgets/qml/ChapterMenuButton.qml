import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The chapter menu button of the sentence players.
AssetIconButton {
    asset: "assets/image/common/menu.png"
    size: Sizing.calcWidth(100)
}
