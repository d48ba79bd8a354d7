import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The close button under notice popups.
AssetIconButton {
    asset: "assets/image/common/cancel-1.png"
    size: Sizing.rpx(48)
}
