import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The close button of panels and sheets.
AssetIconButton {
    asset: "assets/image/common/close-1.png"
    size: Sizing.rpx(50)
}
