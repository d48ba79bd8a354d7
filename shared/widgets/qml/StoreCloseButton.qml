import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The close button of the store pages.
AssetIconButton {
    asset: "assets/image/common/close-5.png"
    size: Sizing.calcWidth(100)
}
