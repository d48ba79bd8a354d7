import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Goes to the next sentence; its size is fixed.
AssetIconButton {
    asset: "assets/image/sentence-reading/next.png"
    size: Sizing.calcWidth(80, { landscapeVue: 30 })
}
