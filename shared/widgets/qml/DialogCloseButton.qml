import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The close button of dialogs.
AssetIconButton {
    asset: "assets/image/word-book/dictation/cancel.png"
    size: Sizing.rpx(48)
}
