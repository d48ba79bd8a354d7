import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The game banner: its picture and height follow the window layout.
WordbookBanner {
    id: banner
    objectName: "wordbookGameBanner"

    property var tapAction: null

    asset: Sizing.isPadLandscape ? "assets/image/word-book/landscape_game.png"
           : Sizing.isPad ? "assets/image/word-book/home_game.png"
           : "assets/image/word-book/phone_home_game.png"
    bannerHeight: Sizing.isPadLandscape ? Sizing.dw(110, 110, 110)
                  : Sizing.isPad ? Sizing.dw(120, 120, 120) : Sizing.dw(72, 72, 72)

    onTap: if (typeof banner.tapAction === "function") banner.tapAction()
}
