import QtQuick
import Movra.Core.Sizing
import "home_parts.js" as HomeParts

// The game banner: its picture and height follow the window layout.
WordbookPartSlot {
    id: banner
    objectName: "wordbookGameBanner"

    property var tapAction: null

    readonly property string asset: Sizing.isPadLandscape ? "assets/image/word-book/landscape_game.png"
                                    : Sizing.isPad ? "assets/image/word-book/home_game.png"
                                    : "assets/image/word-book/phone_home_game.png"
    readonly property real bannerHeight: Sizing.isPadLandscape ? Sizing.dw(110, 110, 110)
                                         : Sizing.isPad ? Sizing.dw(120, 120, 120) : Sizing.dw(72, 72, 72)

    source: HomeParts.bar("WordbookBanner")
    placeholderHeight: bannerHeight
    properties: ({ asset: banner.asset, bannerHeight: banner.bannerHeight })

    Connections {
        target: banner.item
        ignoreUnknownSignals: true
        function onTap() { if (typeof banner.tapAction === "function") banner.tapAction() }
    }
}
