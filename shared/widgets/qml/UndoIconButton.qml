import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The undo button of the sentence players' bottom control.
AssetIconButton {
    asset: "assets/image/sentence-reading/bottom-control/undo.png"
    size: Sizing.calcWidth(110, { landscapeVue: 35 })
}
