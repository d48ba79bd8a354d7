import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The move-up button of edit lists, 44 rpx. `moveEnabled` picks only the
// picture; a tap calls `action` whenever one is given (owners give none
// where the move is impossible).
// Properties: action, moveEnabled.
AssetIconButton {
    id: button
    objectName: "moveUpButton"

    property var action: null
    property bool moveEnabled: true

    size: Sizing.rpx(44)
    asset: moveEnabled ? "assets/image/word-book/nextTop.png" : "assets/image/word-book/oneTop.png"
    // Taps are taken even when the picture shows the disabled look.
    onTap: if (typeof button.action === "function") button.action()
}
