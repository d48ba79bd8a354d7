import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Goes to the previous sentence; its size is fixed.
AssetIconButton {
    asset: "assets/image/sentence-reading/pre.png"
    size: Sizing.calcWidth(80, { landscapeVue: 30 })
}
